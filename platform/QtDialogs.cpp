#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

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
        QMessageBox box(qicon, title, text,
                        buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
        const int r = box.exec();
        if (buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }

    QString openFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override
    {
        QFileDialog dialog(parent, QString(), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(defaultSuffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    }

    QString saveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override
    {
        QFileDialog dialog(parent, QString(), QString(), filter);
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
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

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

DialogsSilenced::DialogsSilenced() : outer_(installed)
{
    installed = &silentDialogs;
}

DialogsSilenced::~DialogsSilenced()
{
    installed = outer_;
}

void showWarning(QWidget* parent, const QString& text)
{
    Dialogs::current().message(parent, QStringLiteral("Warning"), text, MsgIcon::Warning, MsgButtons::Ok);
}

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

void showInvalidInteger(QWidget* parent, const QString& text)
{
    Dialogs::current().message(parent, applicationTitle(),
                               QStringLiteral("'%1' is not a valid integer value").arg(text), MsgIcon::Error,
                               MsgButtons::Ok);
}
