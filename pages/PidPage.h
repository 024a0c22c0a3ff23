#pragma once
#include <QWidget>

class QCheckBox;
class QCloseEvent;
class QLineEdit;

// Parameter page window; hidden until a page request opens it.
class Tpid_page : public QWidget {
    Q_OBJECT
public:
    explicit Tpid_page(QWidget* parent = nullptr);

    void HideAllRows();
    void ReadPageFromDevice();
    void WritePageToDevice();
    void LoadPageFromList();

    QCheckBox* AUTOMATIC_AR_CHECK = nullptr;
    QLineEdit* AR_TEXT = nullptr;
    QLineEdit* OLTC_TEXT = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};
