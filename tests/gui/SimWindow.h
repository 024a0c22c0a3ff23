#pragma once
// The real main window started against the embedded simulator, in a private
// working directory that holds comcnf.dat (COM1, 9600 baud, slave 1).
#include "main/Forms.h"
#include "main/TForm1.h"
#include "platform/Dialogs.h"
#include "sim/Simulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Answers every message box with its default and keeps its text.
class RecordingDialogs final : public Dialogs {
public:
    MsgResult message(QWidget*, const QString&, const QString& text, MsgIcon, MsgButtons buttons) override
    {
        messages.push_back(text);
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
    std::vector<QString> messages;
};

class SimWindow : public ::testing::Test {
protected:
    // Starts the simulator, then the forms; showing the main window runs the start-up.
    void startWindow(SimOptions options)
    {
        ASSERT_TRUE(dir_.isValid());
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        QFile settings(QStringLiteral("comcnf.dat"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("03001");
        settings.close();

        options.linkPath = dir_.filePath(QStringLiteral("com1")).toStdString();
        sim = std::make_unique<Simulator>(options);
        std::string error;
        ASSERT_TRUE(sim->start(&error)) << error;
        setenv("ZUL_COM1", options.linkPath.c_str(), 1);

        Dialogs::install(&dialogs);
        createForms();
        Form1->show();
        ASSERT_TRUE(Form1->Timer1->isActive()) << "the start-up did not reach the poll";
        Form1->Timer1->stop(); // the tests tick by hand
    }

    void TearDown() override
    {
        destroyForms();
        Dialogs::install(nullptr);
        if (sim)
            sim->stop();
        if (!previousDir_.isEmpty())
            QDir::setCurrent(previousDir_);
    }

    std::unique_ptr<Simulator> sim;
    RecordingDialogs dialogs;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};
