// Every request the program sends in a fixed session (the start-up, each
// page's open, read and writes, read all, write all, save, open and print),
// over five controller configurations, compared with the logs kept in
// tests/data/requests. A change of structure must leave them as they are.
// ZUL_RECORD_REQUESTS=1 writes the logs anew instead.
#include "PageFixture.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "sim/SimCommands.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <ostream>

namespace {

// One controller configuration to run the session on. The name is used for the test's suffix and
// for the log file, as in ctInIo2.txt, so it must be unique and hold only characters that
// GoogleTest accepts in a test name.
struct Session {
    const char* name;
    int version;
    int io1;
    int io2;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages,
// instead of the raw bytes of the struct.
void PrintTo(const Session& s, std::ostream* os)
{
    *os << s.name;
}

class RequestLog : public GuiTest, public ::testing::WithParamInterface<Session> {
protected:
    // The requests since the last step, under the step's name.
    void step(const char* name)
    {
        log += QStringLiteral("# %1\n").arg(QString::fromLatin1(name));
        // One line per request: the bytes as two-digit hex, each followed by a space, then the
        // outcome's name. Bytes 1 and 10 give "01 0a " before the name.
        for (const SimRequest& r : sim->requests()) {
            QString line;
            for (const std::uint8_t b : r.bytes)
                line += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0'));
            log += line + QString::fromLatin1(simOutcomeName(r.outcome)) + QLatin1Char('\n');
        }
        // Without this the next step would list these requests again.
        sim->clearRequests();
    }
    // Ticks of the timer would add requests at moments that depend on the machine's speed, and the
    // logs could not be compared.
    static void noPoll() { Form1->Timer1->stop(); }

    // A page as a page request opens it, then its tool bar and its close.
    void pageSession(TParameterPage* page, const char* name, int sheet = -1)
    {
        // The default sheet of -1 means a page without sheets: "input open" against "set 0 open".
        const std::string prefix = std::string(name) + (sheet >= 0 ? " " + std::to_string(sheet) : "");
        if (sheet >= 0)
            page->showOnlySheet(sheet);
        page->show();
        step((prefix + " open").c_str());
        page->upload_current->click();
        step((prefix + " read").c_str());
        page->download_current->click();
        step((prefix + " write current").c_str());
        page->WritePageToDevice();
        step((prefix + " write page").c_str());
        page->close();
        // Stopped again after each page, in case its opening or closing has started the timer.
        noPoll();
    }

    QString log;
};

// Only the variable's presence counts, so ZUL_RECORD_REQUESTS=0 records as well.
const char* const Record = std::getenv("ZUL_RECORD_REQUESTS");

} // namespace

TEST_P(RequestLog, SessionSendsTheRecordedRequests)
{
    const Session& s = GetParam();
    SimOptions options;
    options.version = s.version;
    options.io1 = s.io1;
    options.io2 = s.io2;
    // Must be there before the program starts, and is made from the simulator's own baud rate so
    // that both ends agree.
    writeFile("comcnf.dat", linkSettingsFor(options.baud));
    startSimulator(options);
    startProgram();
    noPoll();
    step("start-up");

    // A technician with write access.
    for (int i = 0; i < TForm1::PageItems; ++i)
        Form1->pageItem(TForm1::PageItem(i))->setEnabled(true);
    // Access is set directly on the dialog object, so no login takes part in the session.
    PasswordDlg->WriteAccess = true;
    PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
    dialogs.answer = MsgResult::Yes;

    pageSession(input_page, "input");
    pageSession(io1_page, "io1");
    pageSession(io2_page, "io2");
    pageSession(io3_page, "io3");
    pageSession(pid_page, "pid");
    // The count comes from the tab widget, so a sheet added or removed changes the log.
    for (int sheet = 0; sheet < set_page->PageControl1->count(); ++sheet)
        pageSession(set_page, "set", sheet);
    for (int sheet = 0; sheet < genn_page->PageControl1->count(); ++sheet)
        pageSession(genn_page, "genn", sheet);

    // The page was closed above; click() works on a hidden button as long as it is enabled.
    input_page->upload_all->click();
    step("read all");
    input_page->download_all->click();
    step("write all");
    // Save and open use the same name, so the save has to come first to give the open step its
    // file.
    dialogs.fileName = dir.filePath(QStringLiteral("list.txt"));
    input_page->SpeedButton1->click();
    step("save");
    input_page->SpeedButton2->click();
    step("open");
    dialogs.printerChosen = true;
    dialogs.pdfFile = dir.filePath(QStringLiteral("list.pdf"));
    input_page->SpeedButton3->click();
    step("print");
    // The boxes of the whole session follow after the last step, so a changed message text fails
    // the comparison too.
    for (const FakeDialogs::Message& m : dialogs.messages)
        log += QStringLiteral("# box: %1\n").arg(m.text);

    const QString path = QStringLiteral(ZUL_REQUEST_LOG_DIR "/%1.txt").arg(QString::fromLatin1(s.name));
    QFile file(path);
    // A recording run returns before the comparison, so its pass says nothing about the requests.
    if (Record) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(log.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = log.split(QLatin1Char('\n'));
    // The first line that differs, with the step it belongs to.
    QString lastStep;
    // Runs over the lines both logs have, so neither list is indexed past its end.
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        if (expected[i].startsWith(QLatin1Char('#')))
            lastStep = expected[i];
        // Stops at the first difference, since one extra or lost request shifts all lines after
        // it.
        ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1 << " in " << lastStep.toStdString();
    }
    // Catches a log that is only the beginning of the other: with 118 equal lines against 120 the
    // loop passes and this fails.
    EXPECT_EQ(actual.size(), expected.size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Controllers, RequestLog,
    ::testing::Values(
        Session{"analogInputInIo2", 16, ControllerModel::SwitchingOutput, ControllerModel::AnalogInput},
        Session{"ctInIo2", 12, ControllerModel::SwitchingOutputB, ControllerModel::CtInput},
        Session{"analogOutputAndLogicInput", 16, ControllerModel::AnalogOutput, ControllerModel::LogicInput},
        Session{"analogInputInIo1", 15, ControllerModel::AnalogInput, ControllerModel::SwitchingOutput},
        Session{"noModulesVersion8", 8, ControllerModel::NoModule, ControllerModel::NoModule}),
    [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });
// clang-format on
