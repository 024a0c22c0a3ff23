#pragma once
// Dialogs that record every message box instead of showing it; installed for
// the lifetime of the object.
#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"

#include <QPrinter>
#include <QString>
#include <functional>
#include <vector>

class FakeDialogs final : public Dialogs {
public:
    struct Message {
        QString title;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        QWidget* parent = nullptr; // as the program passed it
    };

    FakeDialogs() { Dialogs::install(this); }
    ~FakeDialogs() override { Dialogs::install(nullptr); }
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    std::vector<Message> messages;
    MsgResult answer = MsgResult::Yes; // for questions
    QString fileName;                  // answer of the file dialogs
    bool printerChosen = false;
    // When set, a chosen printer prints to this PDF file.
    QString pdfFile;
    // What the program asked of the last file dialog, and how many it showed.
    QString filter;
    QString defaultSuffix;
    int fileDialogs = 0;
    int printDialogs = 0;
    // Whether the hourglass stood while the last file or print dialog was shown.
    bool hourglassAtDialog = false;
    // Runs at every message box, once it is recorded.
    std::function<void(const Message&)> onMessage;

    MsgResult message(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons) override
    {
        messages.push_back({title, text, icon, buttons, parent});
        if (onMessage)
            onMessage(messages.back());
        return buttons == MsgButtons::Ok ? MsgResult::Ok : answer;
    }
    QString openFileName(QWidget*, const QString& f, const QString& suffix) override { return fileDialog(f, suffix); }
    QString saveFileName(QWidget*, const QString& f, const QString& suffix) override { return fileDialog(f, suffix); }
    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        ++printDialogs;
        hourglassAtDialog = hourglassShown();
        if (printerChosen && !pdfFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
        }
        return printerChosen;
    }

private:
    QString fileDialog(const QString& f, const QString& suffix)
    {
        ++fileDialogs;
        hourglassAtDialog = hourglassShown();
        filter = f;
        defaultSuffix = suffix;
        return fileName;
    }
};
