// A line that fails under a page read, a page write, read all and write all:
// one box names what failed, a dead line ends the operation at once, and a
// device that comes back is taken up again by the poll.
#include "PageFixture.h"

#include "link/Crc.h"
#include "login/TPasswordDlg.h"
#include "main/StatusBar.h"
#include "main/TForm1.h"
#include "main/WrappingMenuBar.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "platform/Clock.h"
#include "rules/Registers.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>

namespace {

constexpr int Switching = ControllerModel::SwitchingOutput;
constexpr int AnalogIn = ControllerModel::AnalogInput;

using Names = std::map<QString, QStringList>; // reason -> names, in the box's order

// The box's lines after its heading: "reason: name, name".
Names reportedNames(const QString& text)
{
    Names names;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].lastIndexOf(QStringLiteral(": "));
        if (colon < 0)
            continue;
        names[lines[i].left(colon)] = lines[i].mid(colon + 2).split(QStringLiteral(", "));
    }
    return names;
}

bool replyIntact(const std::vector<std::uint8_t>& reply)
{
    if (reply.size() < 5)
        return false;
    const std::uint16_t crc = modbusCrc(reply.data(), reply.size() - 2);
    return reply[reply.size() - 2] == (crc & 0xFF) && reply[reply.size() - 1] == (crc >> 8);
}

class LinkFailure : public PageTest {
protected:
    // Linked to the simulator; the n-th request after armFault gets the fault.
    void start(SimOptions options = controller(16, Switching, AnalogIn))
    {
        startLinked(options, [this](const SimRequest&) {
            if (++seen + 1 == failAt)
                sim->addFault(fault);
        });
    }
    void armFault(int n, SimFault f)
    {
        sim->clearFaults();
        sim->clearRequests();
        fault = f;
        seen = 0;
        failAt = n;
        if (n == 1)
            sim->addFault(f);
    }
    void disarm()
    {
        failAt = -1;
        sim->clearFaults();
    }

    // Upload all and then download all as a user clicks them on the input
    // page, each answered Yes; the boxes after the question.
    std::vector<FakeDialogs::Message> clickAnswered(QToolButton* button)
    {
        dialogs.messages.clear();
        dialogs.answer = MsgResult::Yes;
        button->click();
        EXPECT_FALSE(dialogs.messages.empty());
        std::vector<FakeDialogs::Message> after(dialogs.messages.begin() + (dialogs.messages.empty() ? 0 : 1),
                                                dialogs.messages.end());
        dialogs.messages.clear();
        return after;
    }
    std::vector<FakeDialogs::Message> downloadAll() { return clickAnswered(input_page->download_all); }
    std::vector<FakeDialogs::Message> uploadAll() { return clickAnswered(input_page->upload_all); }

    // Registers the controller confirmed writing (echo intact), in order.
    std::vector<int> confirmedWrites() const
    {
        std::vector<int> regs;
        for (const SimRequest& r : sim->requests())
            if (r.bytes.size() >= 6 && r.bytes[1] == 6 && r.outcome == SimOutcome::Answered && replyIntact(r.reply))
                regs.push_back(r.bytes[2] << 8 | r.bytes[3]);
        return regs;
    }

    static std::vector<TParameterPage*> pages()
    {
        return {input_page, genn_page, io1_page, io2_page, io3_page, pid_page, set_page};
    }
    // The registers of the rows that carry the mnemonic, on any page.
    static std::set<int> registersNamed(const QString& mnemonic)
    {
        std::set<int> regs;
        for (TParameterPage* page : pages())
            for (const ParameterRow& row : page->Rows)
                if (row.mnemonic->text() == mnemonic)
                    regs.insert(row.def->reg);
        return regs;
    }

    SimFault fault;
    std::atomic<int> seen{0};
    std::atomic<int> failAt{-1};
};

} // namespace

TEST_F(LinkFailure, DownloadAllNamesExactlyTheRegistersThatDidNotLand)
{
    linkOnPty = true; // the device's loss closes the line
    start();
    ASSERT_TRUE(uploadAll().empty());
    sim->clearRequests();
    ASSERT_TRUE(downloadAll().empty()) << "every write landed: no box";
    const std::vector<int> all = confirmedWrites();
    ASSERT_GT(all.size(), 40u);
    // The place of the 20th write among all requests of a download all.
    int n = 0;
    for (int writes = 0; const SimRequest& r : sim->requests()) {
        ++n;
        if (r.bytes[1] == 6 && ++writes == 20)
            break;
    }

    struct Case {
        const char* name;
        SimFault fault;
        const char* reason;
        const char* restReason; // of the writes after it, when the line went
    };
    // clang-format off
    const Case cases[] = {
        {"no reply", {.kind = SimFaultKind::Silent, .count = 1}, "no reply", nullptr},
        {"bad CRC", {.kind = SimFaultKind::BadCrc, .count = 1}, "CRC error", nullptr},
        {"exception 3", {.kind = SimFaultKind::Exception, .count = 1, .value = 3},
         "exception 3 (ILLEGAL DATA VALUE)", nullptr},
        {"device gone", {.kind = SimFaultKind::CloseLine, .count = 1, .reopen = false}, "no reply", "port not open"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        armFault(n, c.fault);
        const std::uint64_t start = MonotonicClock::instance().nowMicros();
        const auto boxes = downloadAll();
        const std::uint64_t spent = MonotonicClock::instance().nowMicros() - start;
        disarm();

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Warning"));
        EXPECT_TRUE(
            boxes[0].text.startsWith(QStringLiteral("The controller did not confirm these parameters (a write "
                                                    "whose reply was lost may still have been applied):")));
        const Names names = reportedNames(boxes[0].text);
        // Exactly the writes the controller did not confirm, each by its row.
        std::set<int> missing(all.begin(), all.end());
        for (const int reg : confirmedWrites())
            missing.erase(reg);
        std::set<int> named;
        for (const auto& [reason, list] : names)
            for (const QString& name : list) {
                const std::set<int> regs = registersNamed(name);
                EXPECT_FALSE(regs.empty()) << name.toStdString();
                named.insert(regs.begin(), regs.end());
            }
        EXPECT_EQ(named, missing);
        ASSERT_TRUE(names.count(QString::fromLatin1(c.reason)));
        if (c.restReason) {
            // The line went with the n-th request: nothing after it was sent,
            // and what was left ended at once.
            EXPECT_EQ(names.at(QString::fromLatin1(c.reason)).size(), 1);
            EXPECT_TRUE(names.count(QString::fromLatin1(c.restReason)));
            EXPECT_EQ(int(sim->requests().size()), n);
            EXPECT_TRUE(Controller1->master().LineLost);
            EXPECT_LT(spent, 1'000'000u);
            ASSERT_TRUE(sim->reopenLine());
            ASSERT_TRUE(Controller1->OpenComPort());
        } else {
            EXPECT_EQ(names.size(), 1u);
            EXPECT_EQ(missing.size(), 1u);
        }
    }
}

TEST_F(LinkFailure, TwoSilentTransactionsEndTheRestOfTheDownload)
{
    start();
    ASSERT_TRUE(uploadAll().empty());
    sim->clearRequests();
    ASSERT_TRUE(downloadAll().empty());
    const std::vector<int> all = confirmedWrites();
    const std::size_t requests = sim->requests().size();

    // Silent from the 30th request on, until cleared.
    armFault(30, {.kind = SimFaultKind::Silent, .count = 0});
    const auto boxes = downloadAll();
    disarm();
    const std::vector<SimRequest> seenBySim = sim->requests();
    ASSERT_EQ(seenBySim.size(), 31u) << "two silent requests, then none";
    EXPECT_EQ(seenBySim[29].outcome, SimOutcome::Silenced);
    EXPECT_EQ(seenBySim[30].outcome, SimOutcome::Silenced);
    EXPECT_LT(seenBySim.size(), requests);

    ASSERT_EQ(boxes.size(), 1u);
    const Names names = reportedNames(boxes[0].text);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_TRUE(names.count(QStringLiteral("no reply")));
    std::set<int> named;
    for (const QString& name : names.at(QStringLiteral("no reply"))) {
        const std::set<int> regs = registersNamed(name);
        named.insert(regs.begin(), regs.end());
    }
    std::set<int> missing(all.begin(), all.end());
    for (const int reg : confirmedWrites())
        missing.erase(reg);
    EXPECT_EQ(named, missing);
}

TEST_F(LinkFailure, ARowWriteThatFailsNamesItsRow)
{
    start();
    set_page->ReadPageFromDevice();
    set_page->row(SetPageRules::PSEt).edit->setText(QStringLiteral("123"));
    // The write itself (after the range check's reads) is refused.
    armFault(1, {.kind = SimFaultKind::Exception, .count = 0, .scope = SimFaultScope::Writes, .value = 2});
    dialogs.messages.clear();
    set_page->row(SetPageRules::PSEt).write->click();
    disarm();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("The controller did not confirm these parameters (a write whose reply was "
                             "lost may still have been applied):\n\n"
                             "exception 2 (ILLEGAL DATA ADDRESS): PSEt"));
    // Landed: no box.
    dialogs.messages.clear();
    set_page->row(SetPageRules::PSEt).write->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(sim->holding(Holding::PSEt), 123);
}

TEST_F(LinkFailure, APageOpenedOnASilentControllerSaysItsValuesAreOld)
{
    start();
    sim->setInput(Input::PvDecimals, 0);
    set_page->ReadPageFromDevice();
    const QString before = set_page->row(SetPageRules::PSEt).edit->text();
    sim->setHolding(Holding::PSEt, 321);
    armFault(1, {.kind = SimFaultKind::Silent, .count = 0});
    dialogs.messages.clear();
    set_page->showTab(SetPageRules::SetTab);
    set_page->show();
    disarm();
    EXPECT_EQ(sim->requests().size(), 2u) << "two silent reads end the page's read";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("The values of these pages could not be read from the controller; the pages may show old "
                             "values:\n\nno reply: Set Page"));
    EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), before);
    set_page->close();

    // Read all names every page it could not read.
    armFault(1, {.kind = SimFaultKind::Silent, .count = 0});
    const auto boxes = uploadAll();
    disarm();
    ASSERT_EQ(boxes.size(), 1u);
    const Names names = reportedNames(boxes[0].text);
    ASSERT_TRUE(names.count(QStringLiteral("no reply")));
    EXPECT_EQ(names.at(QStringLiteral("no reply")).first(), QStringLiteral("Input Type Page"));
    EXPECT_EQ(names.at(QStringLiteral("no reply")).size(), 7);

    // Answered again: a read shows nothing.
    dialogs.messages.clear();
    set_page->upload_current->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), QStringLiteral("321"));
}

class Reconnect : public GuiTest {
protected:
    bool asked(int function, int reg) const
    {
        for (const SimRequest& r : sim->requests())
            if (r.bytes.size() >= 4 && r.bytes[1] == function && (r.bytes[2] << 8 | r.bytes[3]) == reg)
                return true;
        return false;
    }
    // The start-up over the simulator, logged in as a technician with write
    // access, the poll running; the test drives the ticks.
    void startLoggedIn()
    {
        startWithSimulator();
        ASSERT_TRUE(Form1->Timer1->isActive());
        Form1->Timer1->stop();
        for (int i = 0; i < TForm1::PageItems; ++i)
            Form1->pageItem(TForm1::PageItem(i))->setEnabled(true);
        PasswordDlg->WriteAccess = true;
        PasswordDlg->AcceptedLevel = TPasswordDlg::TechnicianLevel;
        Form1->Timer1->start();
    }
};

TEST_F(Reconnect, TheTickTakesUpADeviceThatCameBackAndEndsTheLogin)
{
    startLoggedIn();
    ASSERT_FALSE(HasFatalFailure());

    // The cable is pulled during a poll.
    sim->addFault({.kind = SimFaultKind::CloseLine, .count = 1, .reopen = false});
    Form1->Timer1Timer();
    EXPECT_TRUE(Controller1->master().LineLost);
    EXPECT_FALSE(Controller1->portOpen());

    // While it is away a tick sends nothing, waits for nothing, shows nothing.
    sim->clearRequests();
    const std::uint64_t start = MonotonicClock::instance().nowMicros();
    for (int i = 0; i < 3; ++i)
        Form1->Timer1Timer();
    EXPECT_LT(MonotonicClock::instance().nowMicros() - start, 100'000u);
    EXPECT_TRUE(Controller1->master().LineLost);
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_TRUE(Form1->pageItem(TForm1::SetPageItem)->isEnabled());

    // It comes back under the same name: the next tick runs the start-up,
    // then polls at once.
    ASSERT_TRUE(sim->reopenLine());
    Form1->Timer1Timer();
    EXPECT_FALSE(Controller1->master().LineLost);
    EXPECT_TRUE(Controller1->portOpen());
    EXPECT_TRUE(asked(4, Input::TypeVersion));
    EXPECT_TRUE(Form1->Timer1->isActive());
    const auto afterReturn = sim->requests();
    ASSERT_GE(afterReturn.size(), 3u);
    const std::vector<std::uint8_t> poll(afterReturn[afterReturn.size() - 2].bytes.begin(),
                                         afterReturn[afterReturn.size() - 2].bytes.begin() + 4);
    EXPECT_EQ(poll, (std::vector<std::uint8_t>{1, 4, 0, 0})) << "the status read before the read of ULSL";
    EXPECT_EQ(afterReturn.back().outcome, SimOutcome::Answered);
    // As after a save of the communication settings, the login has ended.
    EXPECT_FALSE(Form1->pageItem(TForm1::SetPageItem)->isEnabled());
    EXPECT_FALSE(PasswordDlg->WriteAccess);
    EXPECT_TRUE(dialogs.messages.empty());

    // And the poll is answered again.
    sim->clearRequests();
    Form1->Timer1Timer();
    const auto requests = sim->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].bytes[1], 4);
    EXPECT_EQ(requests[0].outcome, SimOutcome::Answered);
    EXPECT_EQ(Form1->StatusBar2->panelText(1), QString());
}

TEST_F(Reconnect, AControllerThatAnswersLongAfterItsDeviceCameBackIsPolled)
{
    startLoggedIn();
    ASSERT_FALSE(HasFatalFailure());
    sim->addFault({.kind = SimFaultKind::CloseLine, .count = 1, .reopen = false});
    Form1->Timer1Timer();
    ASSERT_TRUE(Controller1->master().LineLost);

    // The device is back at once, its controller silent for the next ten
    // seconds: every tick tries the start-up again, and keeps trying.
    LinkTiming quick = Controller1->master().Timing;
    quick.firstByteTimeout = 20'000; // the silent tries quick
    Controller1->setLinkTiming(quick);
    sim->addFault({.kind = SimFaultKind::Silent, .count = 0});
    ASSERT_TRUE(sim->reopenLine());
    for (int second = 0; second < 10; ++second) {
        sim->clearRequests();
        Form1->Timer1Timer();
        EXPECT_FALSE(Controller1->master().LineLost);
        EXPECT_TRUE(asked(4, Input::TypeVersion)) << "second " << second;
        EXPECT_FALSE(asked(4, 0)) << "no poll before the controller is identified";
        EXPECT_TRUE(Form1->Timer1->isActive()) << "second " << second;
        EXPECT_TRUE(Form1->Search.active());
        EXPECT_EQ(Form1->StatusBar2->panelText(1), "Timeout Error");
    }
    EXPECT_TRUE(dialogs.messages.empty()) << "no box per try";
    EXPECT_FALSE(Form1->pageItem(TForm1::SetPageItem)->isEnabled());
    EXPECT_FALSE(PasswordDlg->WriteAccess);

    // It answers: the tick of its first answer identifies it and polls.
    Controller1->setLinkTiming(TestLinkTiming);
    sim->clearFaults();
    sim->clearRequests();
    Form1->Timer1Timer();
    EXPECT_FALSE(Form1->Search.active());
    EXPECT_TRUE(Form1->Timer1->isActive());
    const auto requests = sim->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().outcome, SimOutcome::Answered);
    const auto poll = std::find_if(requests.begin(), requests.end(), [](const SimRequest& r) {
        return r.bytes[1] == 4 && r.bytes[2] == 0 && r.bytes[3] == 0 && r.bytes[5] > 1;
    });
    ASSERT_NE(poll, requests.end()) << "polled in the tick of the first answer";
    EXPECT_EQ(poll->outcome, SimOutcome::Answered);
    // From the first answer to the poll: the start-up's requests, nothing waited beyond.
    EXPECT_LT(poll->micros - requests.front().micros, 2'000'000u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(Form1->pageItem(TForm1::SetPageItem)->isEnabled()) << "the login stays ended";
    EXPECT_EQ(Form1->StatusBar2->panelText(1), "");
}

TEST_F(Reconnect, StatusBarsStayReadableWhileAPageIsOpen)
{
    startWithSimulator();
    Form1->Timer1->stop();
    set_page->showTab(SetPageRules::SetTab);
    set_page->show();
    EXPECT_FALSE(Form1->controlsEnabled());
    EXPECT_FALSE(Form1->MainMenu1->isEnabled());
    for (QFrame* panel : Form1->VariantPanels)
        EXPECT_FALSE(panel->isEnabled());
    // A row's write that gets no reply: its box, and the status bar's text.
    PasswordDlg->WriteAccess = true;
    set_page->ReadPageFromDevice();
    sim->addFault({.kind = SimFaultKind::Silent, .count = 1});
    set_page->row(SetPageRules::PSEt).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ASSERT_EQ(Form1->StatusBar2->panelText(1), QStringLiteral("Timeout Error"));
    auto* text = Form1->StatusBar2->findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isEnabled());

    // The picture: the status text dark as ever beside the greyed menus.
    const QImage picture = Form1->grab().toImage();
    EXPECT_TRUE(picture.save(outputPath(QStringLiteral("main-window-with-a-page-open.png"))));
    const auto darkPixels = [&](QWidget* w) {
        const QPoint origin = w->mapTo(Form1, QPoint(0, 0));
        int dark = 0;
        for (int y = 2; y < w->height() - 2; ++y)
            for (int x = 2; x < w->width() - 2; ++x)
                dark += picture.pixelColor(origin + QPoint(x, y)).lightness() < 64;
        return dark;
    };
    EXPECT_GT(darkPixels(text), 30);
    // The greyed menu bar's captions have no such pixels.
    EXPECT_EQ(darkPixels(Form1->MainMenu1), 0);
    set_page->close();
    EXPECT_TRUE(Form1->controlsEnabled());
}
