#pragma once
#include <QDialog>

// The operator and technician login.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    bool WriteAccess = false;

    // The level of the last accepted login; the pages take the operator
    // level from here, never from the radio buttons.
    enum Level { NoLevel, OperatorLevel, TechnicianLevel };
    Level AcceptedLevel = NoLevel;
    bool operatorLevel() const { return AcceptedLevel == OperatorLevel; }
};
