#pragma once
// A private working folder per test, the program's forms, and message boxes
// answered by the test.
#include "main/Forms.h"
#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"
#include "sim/Simulator.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Readable QString in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class FakeDialogs final : public Dialogs {
public:
    struct Box {
        QString title;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
    };
    std::vector<Box> boxes;
    MsgResult answer = MsgResult::Yes;

    MsgResult message(QWidget*, const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        boxes.push_back({title, text, icon, buttons});
        return buttons == MsgButtons::Ok ? MsgResult::Ok : answer;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // No real port: a COM port names a device that is not there unless a test sets one.
        for (int i = 1; i <= 9; ++i)
            qputenv(QByteArray("ZUL_COM") + QByteArray::number(i), dir.filePath(QStringLiteral("no-port")).toLocal8Bit());
        Dialogs::install(&dialogs);
    }

    void TearDown() override
    {
        destroyForms();
        if (sim)
            sim->stop();
        Dialogs::install(nullptr);
        setDefaultCursor();
        QDir::setCurrent(saved);
    }

    // createForms and the first showing of the main window, as at program start.
    void startProgram();
    // The simulated controller behind COM1.
    Simulator& startSimulator(SimOptions options = {});

    static void writeFile(const char* name, const QByteArray& bytes)
    {
        QFile f(QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray readFile(const char* name)
    {
        QFile f(QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static bool fileExists(const char* name) { return QFile::exists(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString saved;
    FakeDialogs dialogs;
    std::unique_ptr<Simulator> sim;
};
