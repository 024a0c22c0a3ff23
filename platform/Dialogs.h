#pragma once
// Message boxes and file/print dialogs go through this seam, so that tests
// can answer them. The program installs the Qt implementation at start.
#include <QString>

class QWidget;
class QPrinter;

enum class MsgIcon { None, Warning, Question, Error, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgResult message(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                              MsgButtons buttons) = 0;
    // Empty result: cancelled.
    virtual QString openFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) = 0;
    // A name that exists is given only after the user agreed to replace it.
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) = 0;
    // False: cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;

    static Dialogs& current();
    // Not owned; nullptr restores the Qt dialogs.
    static void install(Dialogs* dialogs);
};

// While one lives, no box or dialog is shown: a message is answered OK (a
// question No), a file or print dialog as cancelled.
class DialogsSilenced {
public:
    DialogsSilenced();
    ~DialogsSilenced();
    DialogsSilenced(const DialogsSilenced&) = delete;
    DialogsSilenced& operator=(const DialogsSilenced&) = delete;

private:
    Dialogs* outer_;
};

// The parent a dialog for the given one is centred on: the given one while
// its window is shown, else the active window.
QWidget* dialogParent(QWidget* parent);
// The box of every "Warning" of the program: OK button, exclamation icon.
void showWarning(QWidget* parent, const QString& text);
// A Yes/No question with the caption "Warning" and no icon; true for Yes.
bool askWarningYesNo(QWidget* parent, const QString& text);
// The class library's error box for text that is no integer.
void showInvalidInteger(QWidget* parent, const QString& text);
// Title of the application's own error boxes.
QString applicationTitle();
