#pragma once
#include "login/LoginHost.h"
#include "login/LoginRules.h"
#include "login/MasterPassword.h"

#include <QDialog>
#include <cstdint>

class Controller;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The operator and technician login. Shown by the poll tick at the level
// choice (Panel2); the password entry (Panel1) lies in the same place.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    // Holds every write of the controller to WriteAccess while it lives.
    TPasswordDlg(Controller& controller, LoginHost& host, QWidget* parent = nullptr);
    ~TPasswordDlg() override;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();

    // Stored passwords as last read, sign-extended; 0 = no password.
    std::int32_t OperatorPassword = 0;
    std::int32_t TechnicianPassword = 0;
    // Fitted modules as read at the last technician login.
    std::int32_t ModuleCodeIO1 = 0;
    std::int32_t ModuleCodeIO2 = 0;
    bool WriteAccess = false;
    // Where the master password is read at each login: the installation's
    // file, owned by root. Only the tests point it elsewhere.
    MasterPasswordSource MasterSource;

    // The level of the last accepted login; the pages take the operator
    // level from here, never from the radio buttons.
    enum Level { NoLevel, OperatorLevel, TechnicianLevel };
    Level AcceptedLevel = NoLevel;
    bool operatorLevel() const { return AcceptedLevel == OperatorLevel; }
    // Access as before any login: every page item disabled, no write access,
    // no accepted level. New link settings may reach another controller.
    // Like an accepted login, it applies to the page that is open.
    void endLogin();

    // Components, named as in the window design.
    QFrame* Panel2 = nullptr;
    QRadioButton* operatorbutton = nullptr;
    QRadioButton* technicianbutton = nullptr;
    QPushButton* Button1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* password = nullptr;
    QPushButton* Button2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // No cancel button: Escape leaves the dialog as it is.
    void reject() override {}

private:
    LoginLevel checkedLevel() const;
    void applyLogin(LoginLevel level, bool writeAccess);
    // Empties the entry; nothing of it stays in the edit.
    void dropEntry();
    QString text(int entry) const;

    Controller& controller_;
    LoginHost& host_;
};
