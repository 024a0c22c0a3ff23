#pragma once
// The login as a user gives it on the dialog: the level chosen, taken, and
// the empty password given.
#include "login/TPasswordDlg.h"
#include "main/Forms.h"

#include <QPushButton>
#include <QRadioButton>

inline void logInWithoutPassword(QRadioButton* level)
{
    PasswordDlg->show();
    level->setChecked(true);
    PasswordDlg->Button1->click();
    PasswordDlg->Button2->click();
}
