#pragma once
#include <QWidget>

class QCloseEvent;

// Parameter page window; hidden until a page request opens it.
class Tset_page : public QWidget {
    Q_OBJECT
public:
    explicit Tset_page(QWidget* parent = nullptr);

    void ReadPageFromDevice();
    void WritePageToDevice();
    void LoadPageFromList();

protected:
    void closeEvent(QCloseEvent* event) override;
};
