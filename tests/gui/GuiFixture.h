#pragma once
// The program's forms in a private working folder per test, message boxes
// answered by the test, and the simulated controller: on COM1 over a pty, or
// in process behind a scripted port.
#include "link/LinkTiming.h"
#include "main/Forms.h"
#include "paramset/WholeOperations.h"
#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"
#include "rules/Controller.h"
#include "sim/Simulator.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/SimulatorLine.h"

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable QString in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The link's time-outs and pauses against the simulator, which answers at
// once and unpaced: a missing reply is known within a few tenths of a second,
// a transaction pauses only briefly, and the master listens at once and reads
// the reply as it comes (the port read's own time-out still bounds it).
inline constexpr LinkTiming TestLinkTiming{.firstByteTimeout = 300'000,
                                           .sendGiveUp = 300'000,
                                           .pauseAfterSuccess = 1'000,
                                           .pauseAfterFailure = 3'000,
                                           .replyDelay = {},
                                           .byteTime = {}};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // createForms, the link with TestLinkTiming, the simulator's replies (if
    // one runs) unpaced: the master's schedule waits nothing per byte here.
    // After startSimulatorInProcess the forms' controller is on its line.
    void createTestForms();

    // createForms and the first showing of the main window, as at program start.
    void startProgram();
    // The simulator on COM1 (its link in the test's folder), its replies unpaced.
    // The listener, if any, sees every request the simulator receives.
    void startSimulator(SimOptions options = {}, std::function<void(const SimRequest&)> listener = {});
    // The simulator without a pty or a thread: the controller of
    // createTestForms runs its master on the fake clock against it.
    void startSimulatorInProcess(SimOptions options = {}, std::function<void(const SimRequest&)> listener = {});
    // comcnf.dat for COM1 at the simulator's baud rate (9600 unless the
    // options say otherwise), slave 1, the simulator, then the program.
    void startWithSimulator(SimOptions options = {});
    // The same with the simulator in process: the start-up opens the
    // scripted port whatever device comcnf.dat names.
    void startWithSimulatorInProcess(SimOptions options = {});

    // comcnf.dat's text for COM1 at the baud rate, slave 1.
    static QByteArray linkSettingsFor(int baud);

    // As a user's pick: the selection changes and the box reports it.
    static void pickAsUser(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    static void writeFile(const char* name, const QByteArray& bytes);
    static QByteArray readFile(const char* name);
    static bool fileExists(const char* name) { return QFile::exists(QString::fromLatin1(name)); }
    // Where a test leaves pictures for people to look at.
    static QString outputPath(const QString& fileName);

    QTemporaryDir dir;
    QString saved;
    FakeDialogs dialogs;
    std::unique_ptr<Simulator> sim;
    // The in-process line and the forms' controller on it, when one is used.
    std::unique_ptr<SimulatorLine> simLine;
    std::unique_ptr<Controller> lineController;
};
