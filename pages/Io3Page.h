#pragma once
#include <QWidget>

class QCloseEvent;

// Parameter page window; hidden until a page request opens it.
class Tio3_page : public QWidget {
    Q_OBJECT
public:
    explicit Tio3_page(QWidget* parent = nullptr);

    void ReadPageFromDevice();
    void WritePageToDevice();
    void LoadPageFromList();

protected:
    void closeEvent(QCloseEvent* event) override;
};
