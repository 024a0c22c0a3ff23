#include "GuiFixture.h"

#include "link/Tcomport.h"
#include "login/MasterPassword.h"
#include "login/TPasswordDlg.h"
#include "main/StatusBar.h"
#include "main/TForm1.h"

#include <QAction>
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
constexpr Items NoItems{};
constexpr Items OperatorItems{true, true, true, true, false, false, false, false, false, false, false, false};
constexpr Items TechnicianItems{true, true, true, true, true, true, true, true, true, true, true, true};
constexpr Items TechnicianReadOnly{true, true, true, true, true, true, true, true, true, true, true, false};

class LoginDialog : public GuiTest {
protected:
    // The controller with the two stored passwords, identified at start; by
    // default with modules in both slots, so that every page item is shown.
    void start(std::uint16_t operatorPassword, std::uint16_t technicianPassword, SimOptions options = withModules())
    {
        startWithSimulator(options);
        sim->setHolding(127, operatorPassword);
        sim->setHolding(128, technicianPassword);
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
        ASSERT_TRUE(PasswordDlg->Panel1->isVisible());
        if (*entry)
            QTest::keyClicks(PasswordDlg->password, QString::fromLatin1(entry));
        PasswordDlg->Button2->click();
    }

    // A hidden action also reports itself disabled; these tests show them all.
    static Items enabledItems()
    {
        for (int i = 0; i < TForm1::PageItems; ++i)
            EXPECT_TRUE(Form1->pageItem(TForm1::PageItem(i))->isVisible()) << i;
        Items items{};
        for (int i = 0; i < TForm1::PageItems; ++i)
            items[std::size_t(i)] = Form1->pageItem(TForm1::PageItem(i))->isEnabled();
        return items;
    }

    void expectWarning(const char* text)
    {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, "Warning");
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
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
    PasswordDlg->Button1->click();
    EXPECT_TRUE(PasswordDlg->Panel1->isVisible());
    EXPECT_FALSE(PasswordDlg->Panel2->isVisible());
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
    EXPECT_EQ(enabledItems(), NoItems);
    EXPECT_FALSE(PasswordDlg->WriteAccess);
    EXPECT_EQ(PasswordDlg->AcceptedLevel, TPasswordDlg::NoLevel);
    EXPECT_FALSE(hourglassShown());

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
    writeFile("lang.dat", "2");
    start(1234, 0);
    showLogin();
    EXPECT_EQ(PasswordDlg->windowTitle(), "Parameter");
    EXPECT_EQ(PasswordDlg->technicianbutton->text(), "Servicetechniker");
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
    login(true, "0");
    EXPECT_FALSE(PasswordDlg->isVisible());
    EXPECT_EQ(enabledItems(), TechnicianReadOnly);
    EXPECT_FALSE(PasswordDlg->WriteAccess);

    login(false, "0");
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_FALSE(PasswordDlg->WriteAccess);
    EXPECT_TRUE(PasswordDlg->operatorLevel());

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
    PasswordDlg->MasterSource = {.path = file, .owner = ::geteuid()};
    login(false, "4321");
    expectWarning("Wrong Password");

    ASSERT_TRUE(MasterPassword::fromNumber(4321, 100).save(file));
    PasswordDlg->Button2->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(enabledItems(), OperatorItems);
    EXPECT_TRUE(PasswordDlg->WriteAccess);
    EXPECT_TRUE(PasswordDlg->password->text().isEmpty()) << "the hidden dialog keeps no entry";

    login(true, "4321");
    EXPECT_EQ(enabledItems(), TechnicianItems);
    EXPECT_TRUE(PasswordDlg->WriteAccess);

    ASSERT_TRUE(MasterPassword::clear(file));
    login(true, "4321");
    expectWarning("Wrong Password");
}

TEST_F(LoginDialog, OperatorLoginAfterTechnicianDisablesTheTechnicianItemsAgain)
{
    start(0, 0);
    login(true, "");
    EXPECT_EQ(enabledItems(), TechnicianItems);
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
    EXPECT_EQ(PasswordDlg->ModuleCodeIO1, 8);
    EXPECT_EQ(PasswordDlg->ModuleCodeIO2, 4);
    EXPECT_EQ(Controller1->ModuleCodeIO1, 0) << "the main window's codes are the poll's";
    EXPECT_FALSE(Form1->pageItem(TForm1::Io1PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isEnabled());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io3PageItem)->isVisible());

    // An operator login reads nothing of the modules.
    sim->setInput(3, std::uint16_t(14 << 8 | 14));
    sim->setHolding(166, 0);
    login(false, "");
    EXPECT_EQ(PasswordDlg->ModuleCodeIO1, 8);
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io2PageItem)->isEnabled());
}

TEST_F(LoginDialog, PasswordReadThatTimesOutKeepsTheLevelChoice)
{
    start(1234, 0);
    showLogin();
    sim->addFault({SimFaultKind::Silent, 1, SimFaultScope::Reads, 0, true});
    PasswordDlg->Button1->click();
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
    login(false, "");
    ASSERT_EQ(enabledItems(), OperatorItems);
    login(true, "12a");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The box shows the entry masked, as the edit does.
    EXPECT_EQ(dialogs.messages[0].text, "'***' is not a valid integer value");
    EXPECT_EQ(PasswordDlg->password->text(), "12a");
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
    login(false, "1");
    dialogs.messages.clear();
    PasswordDlg->SpeedButton1->click();
    EXPECT_TRUE(PasswordDlg->Panel2->isVisible());
    EXPECT_FALSE(PasswordDlg->Panel1->isVisible());
    EXPECT_EQ(PasswordDlg->windowTitle(), "Parameters");

    QTest::keyClick(PasswordDlg, Qt::Key_Escape);
    EXPECT_TRUE(PasswordDlg->isVisible());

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
    EXPECT_EQ(enabledItems(), NoItems);
    EXPECT_FALSE(PasswordDlg->WriteAccess);
    EXPECT_EQ(PasswordDlg->AcceptedLevel, TPasswordDlg::NoLevel);
    EXPECT_FALSE(PasswordDlg->operatorLevel());

    // A new login gives access again.
    login(false, "");
    EXPECT_EQ(enabledItems(), OperatorItems);
}
