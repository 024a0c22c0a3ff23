#pragma once
// A private working directory, the nine forms, and message boxes and file
// dialogs answered by a fake.
#include "link/LinkSettings.h"
#include "login/TPasswordDlg.h"
#include "main/Forms.h"
#include "main/TForm1.h"
#include "platform/Dialogs.h"
#include "sim/Simulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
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

// The forms linked to the embedded simulator at 19200 baud, without the
// main window's start-up: the identification is copied from the options.
class SimPageTest : public GuiTest {
protected:
    void start(SimOptions options)
    {
        options.linkPath = path(QStringLiteral("com1")).toStdString();
        options.baud = 19200;
        Sim = std::make_unique<Simulator>(options);
        std::string error;
        ASSERT_TRUE(Sim->start(&error)) << error;
        setenv("ZUL_COM1", options.linkPath.c_str(), 1);
        QFile settings(QStringLiteral("comcnf.dat"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("04001");
        settings.close();
        ASSERT_FALSE(parseLinkSettings("04001", *Form1));
        ASSERT_TRUE(Form1->OpenComPort());
        Form1->DeviceType = std::int16_t(options.type);
        Form1->DeviceVersion = std::int16_t(options.version);
        PasswordDlg->WriteAccess = true;
        PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
    }
    void TearDown() override
    {
        GuiTest::TearDown();
        if (Sim)
            Sim->stop();
    }

    // Function 6 frames the simulator received: register and signed value.
    std::vector<std::pair<int, int>> writes() const
    {
        std::vector<std::pair<int, int>> out;
        for (const SimRequest& r : Sim->requests())
            if (r.bytes.size() >= 6 && r.bytes[1] == 6)
                out.emplace_back(r.bytes[2] << 8 | r.bytes[3], std::int16_t(r.bytes[4] << 8 | r.bytes[5]));
        return out;
    }
    std::vector<int> writtenRegisters() const
    {
        std::vector<int> regs;
        for (const auto& w : writes())
            regs.push_back(w.first);
        return regs;
    }
    // Whether a read (function 3 or 4) started at the register.
    bool readAsked(int function, int reg) const
    {
        for (const SimRequest& r : Sim->requests())
            if (r.bytes.size() >= 4 && r.bytes[1] == function && (r.bytes[2] << 8 | r.bytes[3]) == reg)
                return true;
        return false;
    }
    static SimOptions controller(int version, int io1, int io2)
    {
        SimOptions o;
        o.version = version;
        o.io1 = io1;
        o.io2 = io2;
        return o;
    }

    std::unique_ptr<Simulator> Sim;
};
