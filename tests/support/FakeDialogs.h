#pragma once
// Dialogs that record every message box instead of showing it; installed for
// the lifetime of the object.
#include "platform/Dialogs.h"

#include <QString>
#include <vector>

class FakeDialogs final : public Dialogs {
public:
    struct Message {
        QString title;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
    };

    FakeDialogs() { Dialogs::install(this); }
    ~FakeDialogs() override { Dialogs::install(nullptr); }
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    std::vector<Message> messages;
    MsgResult answer = MsgResult::Yes; // for questions
    QString fileName;                  // answer of the file dialogs
    bool printerChosen = false;

    MsgResult message(QWidget*, const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        messages.push_back({title, text, icon, buttons});
        return buttons == MsgButtons::Ok ? MsgResult::Ok : answer;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return fileName; }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return fileName; }
    bool choosePrinter(QWidget*, QPrinter&) override { return printerChosen; }
};
