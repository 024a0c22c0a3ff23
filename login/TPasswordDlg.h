#pragma once
#include <QDialog>

// The operator and technician login.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    bool WriteAccess = false;
};
