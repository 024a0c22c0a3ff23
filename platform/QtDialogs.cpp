/*
 * Shows the program's message, file and printer dialogs through one replaceable Dialogs object.
 * The helpers at the end ask Dialogs::current(), which gives the installed object or, when there
 * is none, the Qt one. DialogsSilenced swaps in an object that answers at once without showing
 * anything, and puts the earlier one back when it goes out of scope. Each Qt dialog runs between
 * beginModal and endModal and takes its parent from dialogParent. The installed pointer is shared
 * by the whole program and has no lock.
 */
#include "platform/Dialogs.h"

#include "platform/BusyWindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Input made before a dialog showed is not its answer; the dialog itself
// takes input while a work is under way.
class ModalDialog {
public:
    // Declared before the dialog in each method, so it is destroyed after it: endModal runs once
    // the dialog is gone, on every way out.
    ModalDialog() { BusyWindows::beginModal(); }
    ~ModalDialog() { BusyWindows::endModal(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;
};

class QtDialogs final : public Dialogs {
public:
    MsgResult message(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons) override
    {
        QMessageBox::Icon qicon = QMessageBox::Warning;
        switch (icon) {
        case MsgIcon::None: qicon = QMessageBox::NoIcon; break;
        case MsgIcon::Warning: qicon = QMessageBox::Warning; break;
        case MsgIcon::Question: qicon = QMessageBox::Question; break;
        case MsgIcon::Error: qicon = QMessageBox::Critical; break;
        case MsgIcon::Information: qicon = QMessageBox::Information; break;
        }
        const ModalDialog modal;
        QMessageBox box(qicon, title, text,
                        buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                        dialogParent(parent));
        const int r = box.exec();
        if (buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        // Anything but Yes counts as No, so closing the box without an answer never agrees to the
        // question.
        return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }

    // An empty string means that the user cancelled; a caller must check for it before using the
    // name.
    QString openFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override
    {
        const ModalDialog modal;
        QFileDialog dialog(dialogParent(parent), QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    }

    // As with openFileName, an empty string means cancelled. The default suffix is added to a name
    // typed without one.
    QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override
    {
        const ModalDialog modal;
        QFileDialog dialog(dialogParent(parent), QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own dialog, whose texts follow the program's language: a name
        // that exists is replaced only when the user says yes to its question.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer) override
    {
        const ModalDialog modal;
        // The dialog works on the caller's own printer object, so an accepted choice is in it on
        // return.
        QPrintDialog dialog(&printer, dialogParent(parent));
        return dialog.exec() == QDialog::Accepted;
    }
};

// Gives the answers that change nothing: No to a question, and for files and printers the same
// result as a cancelled dialog.
class SilentDialogs final : public Dialogs {
public:
    MsgResult message(QWidget*, const QString&, const QString&, MsgIcon, MsgButtons buttons) override
    {
        return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
};

QtDialogs qtDialogs;
SilentDialogs silentDialogs;
// Not owned: whoever installs an object keeps it alive until another is installed. Null selects
// qtDialogs.
Dialogs* installed = nullptr;

} // namespace

Dialogs& Dialogs::current()
{
    return installed ? *installed : static_cast<Dialogs&>(qtDialogs);
}

void Dialogs::install(Dialogs* dialogs)
{
    installed = dialogs;
}

// Remembers what was installed, null included, so these objects can be nested. They must end in
// the reverse order of their creation, or an outer one's pointer is restored too early.
DialogsSilenced::DialogsSilenced() : outer_(installed)
{
    installed = &silentDialogs;
}

DialogsSilenced::~DialogsSilenced()
{
    installed = outer_;
}

// May return null, when the parent is null and the application has no active window or modal
// widget; the dialog then has no parent. A hidden parent is still returned if nothing better is
// found.
QWidget* dialogParent(QWidget* parent)
{
    // A page written or read by a whole-controller operation is often not on
    // screen; its box goes over the window the user works in.
    if (parent && !parent->window()->isHidden())
        return parent;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return parent;
}

void showWarning(QWidget* parent, const QString& text)
{
    Dialogs::current().message(parent, QStringLiteral("Warning"), text, MsgIcon::Warning, MsgButtons::Ok);
}

// True only for a clear Yes. While dialogs are silenced the answer is No, so the caller's action
// does not go ahead.
bool askWarningYesNo(QWidget* parent, const QString& text)
{
    return Dialogs::current().message(parent, QStringLiteral("Warning"), text, MsgIcon::None, MsgButtons::YesNo) ==
           MsgResult::Yes;
}

QString applicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("ZUL KP30 PC Software") : name;
}

// The text goes in as the user typed it: 12a gives "'12a' is not a valid integer value".
void showInvalidInteger(QWidget* parent, const QString& text)
{
    Dialogs::current().message(parent, applicationTitle(),
                               QStringLiteral("'%1' is not a valid integer value").arg(text), MsgIcon::Error,
                               MsgButtons::Ok);
}
