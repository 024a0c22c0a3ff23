// The pages built on a controller and a host of the test's own, the
// controller on the simulator in process over a scripted port: no main
// window, no login dialog, no global form, no pty.
#include "GuiFixture.h"

#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/ListTextSources.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "rules/Registers.h"
#include "tests/support/FakePageHost.h"
#include "tests/support/SimulatorLine.h"

#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace {

// Runs the seven pages against a controller and a FakePageHost held by the fixture, which shows
// that they need no main window or login dialog. SetUp starts the simulator, opens the controller
// on it, builds the pages and last the whole-controller operations over them; TearDown goes back
// in reverse. The tests then work the pages through their buttons and check the simulator's
// registers and what the host recorded. The last test does the same with a simulator and
// controller of its own.
class PagesWithoutMainWindow : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        startSimulatorInProcess();
        // simLine comes from startSimulatorInProcess, so the simulator has to be started first.
        lineController = std::make_unique<Controller>(simLine->parts());
        Controller& controller = *lineController;
        LinkSettings link = controller.linkSettings();
        // A true result means the text was refused, hence ASSERT_FALSE. Settings and timing are in
        // place before the port is opened.
        ASSERT_FALSE(parseLinkSettings("03001", link));
        controller.setLinkSettings(link);
        controller.setLinkTiming(TestLinkTiming);
        ASSERT_TRUE(controller.OpenComPort());
        controller.setIdentity(5, 12);
        input = std::make_unique<Tinput_page>(controller, host);
        io1 = std::make_unique<Tio1_page>(controller, host);
        io2 = std::make_unique<Tio2_page>(controller, host);
        io3 = std::make_unique<Tio3_page>(controller, host);
        pid = std::make_unique<Tpid_page>(controller, host);
        set = std::make_unique<Tset_page>(controller, host);
        genn = std::make_unique<Tgenn_page>(controller, host);
        // Holds plain pointers to the pages, which the fixture owns, so it is created after them
        // and must go before them.
        host.whole = std::make_unique<WholeOperations>(
            controller, host,
            std::array<WholePage*, PageCount>{input.get(), io1.get(), io2.get(), io3.get(), pid.get(), set.get(),
                                              genn.get()},
            listTextSources());
    }
    void TearDown() override
    {
        // The operations go first because they point to the pages, then the pages, which refer to
        // the host and the controller. The base class comes last, as the controller and the
        // simulator are its members.
        host.whole.reset();
        genn.reset();
        set.reset();
        pid.reset();
        io3.reset();
        io2.reset();
        io1.reset();
        input.reset();
        GuiTest::TearDown();
    }

    FakePageHost host;
    std::unique_ptr<Tinput_page> input;
    std::unique_ptr<Tio1_page> io1;
    std::unique_ptr<Tio2_page> io2;
    std::unique_ptr<Tio3_page> io3;
    std::unique_ptr<Tpid_page> pid;
    std::unique_ptr<Tset_page> set;
    std::unique_ptr<Tgenn_page> genn;
};

} // namespace

TEST_F(PagesWithoutMainWindow, APageReadsWritesDocksAndClosesThroughItsHost)
{
    ASSERT_EQ(Form1, nullptr);
    ASSERT_EQ(PasswordDlg, nullptr);
    sim->setHolding(Holding::PSEt, 321);
    // With no decimals the register's 321 reads as "321"; one decimal would show "32.1".
    sim->setInput(Input::PvDecimals, 0);
    set->showTab(SetPageRules::SetTab);
    // Showing the page reads it: the edit holds the register's value without a call to
    // ReadPageFromDevice.
    set->show();
    EXPECT_EQ(host.shown, 1);
    EXPECT_EQ(set->row(SetPageRules::PSEt).edit->text(), QStringLiteral("321"));
    // Docked at the right edge of the host's main window.
    EXPECT_EQ(set->frameGeometry().left(), host.frame.x() + host.frame.width());
    EXPECT_TRUE(set->row(SetPageRules::PSEt).write->isEnabled());

    set->row(SetPageRules::PSEt).edit->setText(QStringLiteral("123"));
    set->row(SetPageRules::PSEt).write->click();
    EXPECT_EQ(sim->holding(Holding::PSEt), 123);
    EXPECT_TRUE(dialogs.messages.empty());
    set->close();
    EXPECT_EQ(host.closed, 1);

    // Without write access the host's login disables the row.
    host.access = false;
    // The page is read again so that the row takes up the changed access; this works although the
    // page is closed.
    set->ReadPageFromDevice();
    EXPECT_FALSE(set->row(SetPageRules::PSEt).write->isEnabled());
}

TEST_F(PagesWithoutMainWindow, WholeControllerOperationsRunOverTheHostsPages)
{
    // Both operations ask before they start, and the answer has to be set before the first click.
    dialogs.answer = MsgResult::Yes;
    sim->setHolding(Holding::SU_U, 777);
    genn->upload_all->click(); // read all, from any page's tool bar
    EXPECT_EQ(genn->row(GennPageRules::SU_U).edit->text(), QStringLiteral("777"));
    genn->row(GennPageRules::SU_U).edit->setText(QStringLiteral("700"));
    sim->clearRequests();
    // Clicked on the set page, yet it sends the value typed on another page: the 700 shows that
    // the operation covers the host's pages and not just its own.
    set->download_all->click(); // write all, at technician level
    EXPECT_EQ(sim->holding(Holding::SU_U), 700);
    // Two questions and nothing else.
    EXPECT_EQ(dialogs.messages.size(), 2u);

    // The list goes to the host's list holder.
    ASSERT_TRUE(host.whole->ReadParameterImage());
    ASSERT_TRUE(host.whole->BuildParameterList());
    EXPECT_TRUE(host.lines.contains(QStringLiteral("SU-U= 700"))); // four places, as "%4.0f"
}

using PageOnTheRegisterModel = GuiTest;

TEST_F(PageOnTheRegisterModel, APageReadsAndWritesTheModelInProcess)
{
    // Each object is used by those declared after it, so the order also gives the right
    // destruction: page, host, controller, line, simulator.
    Simulator simulator({.type = 5, .version = 12});
    SimulatorLine line(simulator);
    Controller controller(line.parts());
    LinkSettings link = controller.linkSettings();
    link.SlaveId = 1;
    controller.setLinkSettings(link);
    ASSERT_TRUE(controller.OpenComPort());
    // The same type and version as the simulator's options, set by hand because nothing here runs
    // an identification.
    controller.setIdentity(5, 12);
    FakePageHost host;
    Tset_page set(controller, host);
    simulator.setHolding(Holding::PSEt, 321);
    simulator.setInput(Input::PvDecimals, 0);

    set.showTab(SetPageRules::SetTab);
    set.show();
    EXPECT_EQ(set.row(SetPageRules::PSEt).edit->text(), QStringLiteral("321"));
    EXPECT_FALSE(line.port.requests.empty());

    set.row(SetPageRules::PSEt).edit->setText(QStringLiteral("123"));
    // Drops the frames of the read on show, so that the last request can only come from the click.
    line.port.requests.clear();
    set.row(SetPageRules::PSEt).write->click();
    EXPECT_EQ(simulator.holding(Holding::PSEt), 123);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(line.port.requests.empty());
    // Byte 1 of a Modbus frame is the function code, and 6 writes a single register. As it is the
    // last request, no read follows the write.
    EXPECT_EQ(line.port.requests.back()[1], 6); // the write went over the master
    EXPECT_TRUE(dialogs.messages.empty());
    set.close();
}
