#pragma once
// A private working directory, the nine forms, and message boxes and file
// dialogs answered by a fake.
#include "main/Forms.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

class FakeDialogs : public Dialogs {
public:
    struct Message {
        QString title;
        QString text;
        MsgIcon icon;
    };
    std::vector<Message> messages;
    QString fileToOpen; // empty: the open dialog is cancelled
    int openDialogs = 0;

    MsgResult message(QWidget*, const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        messages.push_back({title, text, icon});
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override
    {
        ++openDialogs;
        return fileToOpen;
    }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return QString(); }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Previous = QDir::currentPath();
        QDir::setCurrent(Dir.path());
        Dialogs::install(&Fake);
        createForms();
    }
    void TearDown() override
    {
        destroyForms();
        Dialogs::install(nullptr);
        QDir::setCurrent(Previous);
    }
    QString path(const QString& name) const { return Dir.filePath(name); }

    QTemporaryDir Dir;
    QString Previous;
    FakeDialogs Fake;
};
