/*
 * Drives the login dialog against a simulated controller and checks what a login grants: the
 * enabled page items, WriteAccess, AcceptedLevel and the state of a page already open. A test
 * calls start to place the two passwords, then login, where Button1 fetches the stored password of
 * the chosen level and Button2 judges the entry. The results are read back from the global forms
 * and from the simulator's registers and request log. Message boxes gather in dialogs.messages, so
 * a test has to consume the ones it expects before it can check that no further box came up.
 */
#include "GuiFixture.h"

#include "link/Tcomport.h"
#include "login/MasterPassword.h"
#include "login/TPasswordDlg.h"
#include "main/StatusBar.h"
#include "main/TForm1.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io2Page.h"
#include "pages/SetPage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

namespace {

using Items = std::array<bool, TForm1::PageItems>;
// These arrays are indexed by TForm1::PageItem and compared whole with enabledItems(). NoItems is
// value-initialised, so every item is false: the state before any login.
constexpr Items NoItems{};
// An operator gets the first four items, with or without write access.
constexpr Items OperatorItems{true, true, true, true, false, false, false, false, false, false, false, false};
constexpr Items TechnicianItems{true, true, true, true, true, true, true, true, true, true, true, true};
// Differs from TechnicianItems in the last item alone, which a technician who logged in with 0
// does not get.
constexpr Items TechnicianReadOnly{true, true, true, true, true, true, true, true, true, true, true, false};

// The fixture keeps no login state of its own: its static helpers act on PasswordDlg and Form1
// directly, so successive logins in one test build on each other.
class LoginDialog : public GuiTest {
protected:
    // The controller with the two stored passwords, identified at start; by
    // default with modules in both slots, so that every page item is shown.
    void start(std::uint16_t operatorPassword, std::uint16_t technicianPassword, SimOptions options = withModules())
    {
        startWithSimulator(options);
        // Set after the start-up, which is early enough because the dialog reads the password when
        // Button1 is clicked. A stored 0 means that the level has no password.
        sim->setHolding(127, operatorPassword);
        sim->setHolding(128, technicianPassword);
        // A failed ASSERT leaves this helper only; the calling test carries on after it.
        ASSERT_TRUE(Form1->Timer1->isActive()) << "the start-up reached the poll";
    }

    static SimOptions withModules()
    {
        SimOptions options;
        options.io1 = ControllerModel::SwitchingOutput;
        options.io2 = ControllerModel::AnalogOutput;
        return options;
    }

    // Shown the way the poll tick serves a login request.
    static void showLogin()
    {
        // Panel2 holds the level choice and Panel1 the password entry. Both are set here, so a new
        // login can begin whatever the last one left showing, even with the dialog still open.
        PasswordDlg->Panel2->setVisible(true);
        PasswordDlg->Panel1->setVisible(false);
        PasswordDlg->password->clear();
        PasswordDlg->show();
    }

    // The level chosen with Button1 and the entry given to Button2.
    static void login(bool technician, const char* entry)
    {
        showLogin();
        (technician ? PasswordDlg->technicianbutton : PasswordDlg->operatorbutton)->setChecked(true);
        PasswordDlg->Button1->click();
        // Button1 moves on to the entry only once the password has been read. If that fails, the
        // helper ends here and Button2 is not clicked.
        ASSERT_TRUE(PasswordDlg->Panel1->isVisible());
        // An empty entry types nothing, which is how a level without a password logs in.
        if (*entry)
            QTest::keyClicks(PasswordDlg->password, QString::fromLatin1(entry));
        PasswordDlg->Button2->click();
    }

    // A hidden action also reports itself disabled; these tests show them all.
    static Items enabledItems()
    {
        for (int i = 0; i < TForm1::PageItems; ++i)
            EXPECT_TRUE(Form1->pageItem(TForm1::PageItem(i))->isVisible()) << i;
        // Starts all false, so the result depends only on the loop below.
        Items items{};
        for (int i = 0; i < TForm1::PageItems; ++i)
            items[std::size_t(i)] = Form1->pageItem(TForm1::PageItem(i))->isEnabled();
        return items;
    }

    void expectWarning(const char* text)
    {
        // Exactly one box may be waiting, so a leftover from an earlier step fails here too.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, "Warning");
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
        // Consumes the box, so that the next check counts from zero.
        dialogs.messages.clear();
    }
};

} // namespace

TEST_F(LoginDialog, LevelWithoutPasswordLogsInAtOnceWithWriteAccess)
{
    start(0, 0);
    showLogin();
    EXPECT_EQ(PasswordDlg->windowTitle(), "Parameters");
    EXPECT_EQ(PasswordDlg->operatorbutton->text(), "Operator Parameters");
    // No radio button was set, so this also shows that the operator level is the one preselected.
    PasswordDlg->Button1->click();
    EXPECT_TRUE(PasswordDlg->Panel1->isVisible());
    EXPECT_FALSE(PasswordDlg->Panel2->isVisible());
    // With a stored password of 0 there is nothing to type, so the edit is hidden and Button2
    // alone logs in.
    EXPECT_FALSE(PasswordDlg->password->isVisible());
    EXPECT_EQ(PasswordDlg->windowTitle(), "Password");
    EXPECT_EQ(PasswordDlg->Label1->text(), "Operator Password");

    PasswordDlg->Button2->click();
    EXPECT_FALSE(PasswordDlg->isVisible());
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_TRUE(PasswordDlg->WriteAccess);
    EXPECT_TRUE(PasswordDlg->operatorLevel());
    EXPECT_FALSE(hourglassShown());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoginDialog, WrongOrEmptyPasswordIsRefusedAndTheEntryStays)
{
    start(1234, 0);
    login(false, "1111");
    expectWarning("Wrong Password");
    EXPECT_TRUE(PasswordDlg->isVisible());
    EXPECT_TRUE(PasswordDlg->Panel1->isVisible());
    EXPECT_EQ(PasswordDlg->password->text(), "1111");
    // The refusal comes before any login, so nothing may have been enabled on the way.
    EXPECT_EQ(enabledItems(), NoItems);
    EXPECT_FALSE(PasswordDlg->WriteAccess);
    EXPECT_EQ(PasswordDlg->AcceptedLevel, TPasswordDlg::NoLevel);
    EXPECT_FALSE(hourglassShown());

    // An empty entry against a stored password counts as wrong. It is not taken as 0, which would
    // log in without write access.
    PasswordDlg->password->clear();
    PasswordDlg->Button2->click();
    expectWarning("Wrong Password");

    // The right one then logs in.
    QTest::keyClicks(PasswordDlg->password, QStringLiteral("1234"));
    PasswordDlg->Button2->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(PasswordDlg->isVisible());
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_TRUE(PasswordDlg->WriteAccess);
}

TEST_F(LoginDialog, RefusalIsInTheCurrentLanguage)
{
    // Written before the start-up, so the dialog already has the German captions when it is first
    // shown.
    writeFile("lang.dat", "2");
    start(1234, 0);
    showLogin();
    EXPECT_EQ(PasswordDlg->windowTitle(), "Parameter");
    EXPECT_EQ(PasswordDlg->technicianbutton->text(), "Servicetechniker");
    // The technician password is 0 here, so the empty entry is accepted and the dialog hides. Its
    // caption and label keep their last texts and can still be read.
    login(true, "");
    EXPECT_EQ(PasswordDlg->Label1->text(), "Passwort Servicetechniker");
    EXPECT_EQ(PasswordDlg->windowTitle(), "Passwort");
    EXPECT_FALSE(PasswordDlg->isVisible()) << "no technician password";
    login(false, "9");
    expectWarning("Falsche Passworteingabe");
}

TEST_F(LoginDialog, ZeroLogsInWithoutWriteAccess)
{
    start(1234, 5678);
    // The entry 0 is accepted although 5678 is stored: it opens the level for reading only.
    login(true, "0");
    EXPECT_FALSE(PasswordDlg->isVisible());
    EXPECT_EQ(enabledItems(), TechnicianReadOnly);
    EXPECT_FALSE(PasswordDlg->WriteAccess);

    // For an operator the items are the same as after a full login; only WriteAccess tells the two
    // apart.
    login(false, "0");
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_FALSE(PasswordDlg->WriteAccess);
    EXPECT_TRUE(PasswordDlg->operatorLevel());

    // An earlier read-only login leaves no trace once the real password is given.
    login(true, "5678");
    EXPECT_EQ(enabledItems(), TechnicianItems);
    EXPECT_TRUE(PasswordDlg->WriteAccess);
    EXPECT_EQ(PasswordDlg->AcceptedLevel, TPasswordDlg::TechnicianLevel);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoginDialog, MasterPasswordIsAcceptedAtBothLevelsOnlyWhenSet)
{
    start(1234, 5678);
    const std::string file = dir.filePath(QStringLiteral("master.dat")).toStdString();
    // The path leads into the test's own directory, and the owner is the user running the test,
    // who also creates the file below.
    PasswordDlg->MasterSource = {.path = file, .owner = ::geteuid()};
    // There is no master password file yet, and 4321 matches neither stored password.
    login(false, "4321");
    expectWarning("Wrong Password");

    ASSERT_TRUE(MasterPassword::fromNumber(4321, 100).save(file));
    // The refused 4321 is still in the edit, so clicking again is enough. That it now passes shows
    // the file is consulted at the login and not just at the start.
    PasswordDlg->Button2->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_TRUE(PasswordDlg->WriteAccess);
    EXPECT_TRUE(PasswordDlg->password->text().isEmpty()) << "the hidden dialog keeps no entry";

    login(true, "4321");
    EXPECT_EQ(enabledItems(), TechnicianItems);
    EXPECT_TRUE(PasswordDlg->WriteAccess);

    // With the file cleared the same entry is refused again, so no earlier acceptance is
    // remembered.
    ASSERT_TRUE(MasterPassword::clear(file));
    login(true, "4321");
    expectWarning("Wrong Password");
}

TEST_F(LoginDialog, OperatorLoginAfterTechnicianDisablesTheTechnicianItemsAgain)
{
    start(0, 0);
    login(true, "");
    EXPECT_EQ(enabledItems(), TechnicianItems);
    // Going down a level has to switch items off as well as on: the last eight were enabled a
    // moment ago.
    login(false, "");
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_TRUE(PasswordDlg->operatorLevel());
    // The level stands as logged in, whatever the radio buttons say later.
    PasswordDlg->technicianbutton->setChecked(true);
    EXPECT_TRUE(PasswordDlg->operatorLevel());
}

TEST_F(LoginDialog, TechnicianReadsTheModulesAgain)
{
    SimOptions options;
    options.io1 = ControllerModel::SwitchingOutput;
    options.io2 = ControllerModel::NoModule;
    start(0, 0, options);
    EXPECT_TRUE(Form1->pageItem(TForm1::Io1PageItem)->isVisible());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io3PageItem)->isVisible());

    // Modules in both slots and a valve setting since the start.
    sim->setInput(3, std::uint16_t(8 << 8 | 4));
    sim->setHolding(166, 2);
    login(true, "");
    // Input register 3 holds both codes, 8 << 8 | 4 = 2052: the high byte 8 belongs to IO1 and the
    // low byte 4 to IO2.
    EXPECT_EQ(PasswordDlg->ModuleCodeIO1, 8);
    EXPECT_EQ(PasswordDlg->ModuleCodeIO2, 4);
    EXPECT_EQ(Controller1->state().ModuleCodeIO1, 0) << "the main window's codes are the poll's";
    // Codes 8 and 4 with 2 in register 166 leave only the IO2 item of the three, where the start
    // showed IO1 and IO3.
    EXPECT_FALSE(Form1->pageItem(TForm1::Io1PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isEnabled());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io3PageItem)->isVisible());

    // An operator login reads nothing of the modules.
    sim->setInput(3, std::uint16_t(14 << 8 | 14));
    sim->setHolding(166, 0);
    login(false, "");
    // Had the operator login read the modules, this would now be 14. The IO2 item stays shown but
    // disabled, as it is not among the operator's items.
    EXPECT_EQ(PasswordDlg->ModuleCodeIO1, 8);
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io2PageItem)->isEnabled());
}

TEST_F(LoginDialog, PasswordReadThatTimesOutKeepsTheLevelChoice)
{
    start(1234, 0);
    showLogin();
    // One read goes unanswered, then the fault is used up: the first click on Button1 meets it and
    // the second does not.
    sim->addFault({SimFaultKind::Silent, 1, SimFaultScope::Reads, 0, true});
    PasswordDlg->Button1->click();
    // The dialog must not move on after a failed read: OperatorPassword is 0 at this point, which
    // would pass for a level without a password.
    EXPECT_TRUE(PasswordDlg->Panel2->isVisible());
    EXPECT_FALSE(PasswordDlg->Panel1->isVisible());
    EXPECT_EQ(PasswordDlg->windowTitle(), "Parameters");
    EXPECT_EQ(PasswordDlg->OperatorPassword, 0);
    EXPECT_EQ(Form1->StatusBar2->panelText(1), "Timeout Error");

    PasswordDlg->Button1->click(); // the fault is spent
    EXPECT_TRUE(PasswordDlg->Panel1->isVisible());
    EXPECT_EQ(PasswordDlg->OperatorPassword, 1234);
}

TEST_F(LoginDialog, EntryThatIsNoNumberShowsTheErrorBoxAndChangesNothing)
{
    start(0, 1234);
    // Logs in first, so that there is an accepted level and write access for the bad entry to
    // leave untouched.
    login(false, "");
    ASSERT_EQ(enabledItems(), OperatorItems);
    login(true, "12a");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The box shows the entry masked, as the edit does.
    EXPECT_EQ(dialogs.messages[0].text, "'***' is not a valid integer value");
    EXPECT_EQ(PasswordDlg->password->text(), "12a");
    // An entry that cannot be converted is reported as an error, while a wrong password is only a
    // warning.
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(PasswordDlg->isVisible());
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_TRUE(PasswordDlg->operatorLevel());
    EXPECT_TRUE(PasswordDlg->WriteAccess);
    EXPECT_FALSE(hourglassShown());
}

TEST_F(LoginDialog, BackCloseAndEscape)
{
    start(1234, 0);
    // A wrong entry is the way to stay on the password panel; its box is not the subject here and
    // is dropped.
    login(false, "1");
    dialogs.messages.clear();
    PasswordDlg->SpeedButton1->click();
    EXPECT_TRUE(PasswordDlg->Panel2->isVisible());
    EXPECT_FALSE(PasswordDlg->Panel1->isVisible());
    EXPECT_EQ(PasswordDlg->windowTitle(), "Parameters");

    QTest::keyClick(PasswordDlg, Qt::Key_Escape);
    EXPECT_TRUE(PasswordDlg->isVisible());

    // Stopped by hand, so that a running timer after close() proves that closing the dialog
    // restarts the poll.
    Form1->Timer1->stop();
    PasswordDlg->close();
    EXPECT_FALSE(PasswordDlg->isVisible());
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_TRUE(PasswordDlg->password->text().isEmpty()) << "the hidden dialog keeps no entry";
    EXPECT_EQ(enabledItems(), NoItems);
}

TEST_F(LoginDialog, SavedLinkSettingsEndTheLogin)
{
    start(0, 0);
    login(true, "");
    ASSERT_EQ(enabledItems(), TechnicianItems);

    // A refused save changes nothing, the login included.
    Form1->Communication1->trigger();
    Tcomport* d = Form1->ComportDialog;
    // Device ID 0 is refused by the save, 1 further down is accepted.
    d->ID_NoText->setText(QStringLiteral("0"));
    d->save_settings->click();
    dialogs.messages.clear();
    EXPECT_TRUE(PasswordDlg->WriteAccess);
    EXPECT_EQ(PasswordDlg->AcceptedLevel, TPasswordDlg::TechnicianLevel);

    // A saved one may reach another controller: access as before any login.
    d->ID_NoText->setText(QStringLiteral("1"));
    d->save_settings->click();
    ASSERT_TRUE(Form1->isVisible());
    ASSERT_TRUE(Form1->Timer1->isActive()) << "the start-up reached the controller again";
    // The technician had every item; after the save even the operator's four are off until someone
    // logs in again.
    EXPECT_EQ(enabledItems(), NoItems);
    EXPECT_FALSE(PasswordDlg->WriteAccess);
    EXPECT_EQ(PasswordDlg->AcceptedLevel, TPasswordDlg::NoLevel);
    EXPECT_FALSE(PasswordDlg->operatorLevel());

    // A new login gives access again.
    login(false, "");
    EXPECT_EQ(enabledItems(), OperatorItems);
}

namespace {

// The registers of the function 6 requests the simulator received.
std::vector<int> writtenRegisters(const Simulator& sim)
{
    // Byte 1 is the function and bytes 2 and 3 the register, high byte first: 0x00 0x7F gives 127.
    // Requests count whether or not they were answered, so an attempted write shows up too.
    std::vector<int> regs;
    for (const SimRequest& r : sim.requests())
        if (r.bytes.size() >= 6 && r.bytes[1] == 6)
            regs.push_back(r.bytes[2] << 8 | r.bytes[3]);
    return regs;
}

// Every editor and write button, and both download buttons, enabled as the
// access says; the reading and file buttons always.
void expectPageAccess(const TParameterPage* page, bool access, const char* context)
{
    // Rows and buttons are compared with access in both directions, so a control left enabled
    // fails as surely as one left disabled. The context names the case in the output.
    for (const ParameterRow& row : page->Rows) {
        EXPECT_EQ(row.editor()->isEnabled(), access) << context << " " << row.key();
        EXPECT_EQ(row.write->isEnabled(), access) << context << " " << row.key();
    }
    EXPECT_EQ(page->download_current->isEnabled(), access) << context;
    EXPECT_EQ(page->download_all->isEnabled(), access) << context;
    for (const QToolButton* b :
         {page->upload_current, page->upload_all, page->SpeedButton2, page->SpeedButton1, page->SpeedButton3})
        EXPECT_TRUE(b->isEnabled()) << context << " " << b->objectName().toStdString();
}

// A page item chosen from the menu and served by the next tick, as in the program.
void openFromMenu(TForm1::PageItem item)
{
    // Triggering the item only requests the page. The tick is called directly, so the page is open
    // on return without waiting for the timer.
    Form1->pageItem(item)->trigger();
    Form1->Timer1Timer();
}

} // namespace

// The login dialog left open, the set page opened, then a technician login
// with 0: the page is read-only at once, and nothing reaches the controller
// whatever its buttons' state.
TEST_F(LoginDialog, LoginWithZeroOnTheOpenPageLeavesItReadOnlyAndWritesNothing)
{
    start(1234, 5678);
    login(false, "1234");
    ASSERT_TRUE(PasswordDlg->WriteAccess);
    showLogin(); // shown again and left open
    openFromMenu(TForm1::SetPageItem);
    ASSERT_FALSE(set_page->isHidden());
    expectPageAccess(set_page, true, "operator with write access");

    login(true, "0");
    ASSERT_FALSE(PasswordDlg->WriteAccess);
    ASSERT_FALSE(set_page->isHidden()) << "a technician may open the set page";
    expectPageAccess(set_page, false, "technician with 0");
    EXPECT_FALSE(Form1->controlsEnabled()) << "the page is still open";

    // Drops the requests made by opening the page and logging in, so that only those of the clicks
    // below are examined.
    sim->clearRequests();
    const std::uint16_t pset = sim->holding(Holding::PSEt);
    ParameterRow& row = set_page->rowByKey("PSEt");
    row.edit->setText(QStringLiteral("55"));
    // The signals are emitted directly because click() does nothing on a disabled button. This way
    // the handlers themselves have to refuse the write.
    Q_EMIT row.write->clicked();
    Q_EMIT set_page->download_current->clicked();
    Q_EMIT set_page->download_all->clicked(); // write all at technician level
    set_page->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(*sim), std::vector<int>{});
    // The edit shows 55, yet the controller keeps its former value.
    EXPECT_EQ(sim->holding(Holding::PSEt), pset);
    EXPECT_TRUE(dialogs.messages.empty()) << "no question of write all, no range box for a write not sent";
}

// A login accepted while a page is open: the page takes the new access, or
// closes when the new level may not open it.
TEST_F(LoginDialog, LoginAppliesToTheOpenPage)
{
    struct Case {
        const char* context;
        const char* firstEntry; // technician
        TForm1::PageItem item;
        bool technician;
        const char* entry;
        bool stays;
        bool access;
    };
    // clang-format off
    const Case cases[] = {
        {.context = "input page, operator login",       .firstEntry = "5678", .item = TForm1::InputTypePageItem,
         .technician = false, .entry = "1234", .stays = false, .access = true},
        {.context = "IO2 page, operator with 0",        .firstEntry = "5678", .item = TForm1::Io2PageItem,
         .technician = false, .entry = "0",    .stays = false, .access = false},
        {.context = "pass sheet, technician with 0",    .firstEntry = "5678", .item = TForm1::PassPageItem,
         .technician = true,  .entry = "0",    .stays = false, .access = false},
        {.context = "comm sheet, technician with 0",    .firstEntry = "5678", .item = TForm1::CommPageItem,
         .technician = true,  .entry = "0",    .stays = true,  .access = false},
        {.context = "input page, technician with 0",    .firstEntry = "5678", .item = TForm1::InputTypePageItem,
         .technician = true,  .entry = "0",    .stays = true,  .access = false},
        {.context = "read-only set page, operator login", .firstEntry = "0",  .item = TForm1::RunPageItem,
         .technician = false, .entry = "1234", .stays = true,  .access = true},
    };
    // clang-format on
    start(1234, 5678);
    for (const Case& c : cases) {
        // Every case begins with a technician login, which replaces whatever level and access the
        // case before it left behind.
        login(true, c.firstEntry);
        openFromMenu(c.item);
        // The pointer is kept because openPage() returns null once the login has closed the page.
        TParameterPage* page = Form1->openPage();
        ASSERT_NE(page, nullptr) << c.context;
        ASSERT_EQ(Form1->openPageItem(), c.item) << c.context;
        // The poll rests while a page is open, so the check after a forced close can tell that it
        // was started again.
        ASSERT_FALSE(Form1->Timer1->isActive()) << c.context;

        login(c.technician, c.entry);
        ASSERT_EQ(PasswordDlg->WriteAccess, c.access) << c.context;
        EXPECT_EQ(!page->isHidden(), c.stays) << c.context;
        if (!c.stays) {
            EXPECT_EQ(Form1->openPage(), nullptr) << c.context;
            EXPECT_TRUE(Form1->controlsEnabled()) << c.context << ": as after its close";
            EXPECT_TRUE(Form1->Timer1->isActive()) << c.context;
            continue;
        }
        expectPageAccess(page, c.access, c.context);
        sim->clearRequests();
        Q_EMIT page->download_current->clicked();
        // Writes are expected exactly when the case grants access: the list is empty for access
        // false and filled for true.
        EXPECT_EQ(writtenRegisters(*sim).empty(), !c.access) << c.context;
        // Closing restarts the poll, and the next case needs the main window's controls back.
        page->close();
        ASSERT_TRUE(Form1->Timer1->isActive()) << c.context;
    }
}

// The P key while the dialog is shown, perhaps behind the main window: the
// dialog comes to the front and takes the input.
TEST_F(LoginDialog, KeyPictureRaisesAndActivatesTheShownDialog)
{
    start(1234, 5678);
    Form1->Image1Click();
    Form1->Timer1Timer();
    // Window activation arrives as an event, so the queue is run before the active window is
    // checked.
    QApplication::processEvents();
    ASSERT_TRUE(PasswordDlg->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), PasswordDlg);

    // Puts the main window in front while the dialog stays visible. The second request then finds
    // nothing to show and has to activate the dialog.
    Form1->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), Form1);
    Form1->Image1Click();
    Form1->Timer1Timer();
    QApplication::processEvents();
    EXPECT_TRUE(PasswordDlg->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), PasswordDlg);
}
