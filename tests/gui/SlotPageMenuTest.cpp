// A technician opens the IO1 and IO2 pages from the Parameters menu, as in
// the demo: the start-up has read them, the menu item asks, the next tick
// opens the page; the configuration changed on the page is written.
#include "DialogLogin.h"
#include "GuiFixture.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace SlotPageRules;

namespace {
class SlotPageMenu : public GuiTest {};
} // namespace

TEST_F(SlotPageMenu, TechnicianOpensBothPagesChangesAndWrites)
{
    startWithSimulator(
        {.type = 4, .version = 12, .io1 = ControllerModel::SwitchingOutput, .io2 = ControllerModel::AnalogInput});
    ASSERT_TRUE(Form1->Timer1->isActive());
    // The start-up read both pages.
    EXPECT_TRUE(io1_page->row(OUT).shown());
    EXPECT_TRUE(io1_page->row(CON).shown());
    EXPECT_TRUE(io2_page->row(ISL).shown());
    EXPECT_FALSE(io2_page->row(OUT).shown());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io1PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());

    logInWithoutPassword(PasswordDlg->technicianbutton);
    ASSERT_TRUE(PasswordDlg->WriteAccess);

    // IO1: a logic output used as alarm.
    QAction* io1 = Form1->pageItem(TForm1::Io1PageItem);
    ASSERT_TRUE(io1->isEnabled());
    io1->trigger();
    Form1->Timer1Timer();
    ASSERT_TRUE(io1_page->isVisible());
    EXPECT_EQ(io1_page->windowTitle(), QStringLiteral("IO1 Modul Page   "));
    EXPECT_FALSE(Form1->Timer1->isActive());
    pickAsUser(io1_page->box(OUT), 2);
    pickAsUser(io1_page->box(LOU), 0);
    ASSERT_TRUE(io1_page->row(ALT).shown());
    io1_page->box(ALT)->setCurrentIndex(1);
    io1_page->LATCH->setChecked(true);
    io1_page->download_current->click();
    EXPECT_EQ(sim->holding(91), 2);
    EXPECT_EQ(sim->holding(96), 0);
    EXPECT_EQ(sim->holding(97), 1);
    EXPECT_EQ(sim->holding(172), 9999);
    io1_page->close();
    EXPECT_TRUE(Form1->Timer1->isActive());

    // IO2: the analog input as a thermocouple.
    Form1->pageItem(TForm1::Io2PageItem)->trigger();
    Form1->Timer1Timer();
    ASSERT_TRUE(io2_page->isVisible());
    EXPECT_EQ(io2_page->windowTitle(), QStringLiteral("IO2 Modul Page   "));
    pickAsUser(io2_page->box(ISL), 0);
    ASSERT_TRUE(io2_page->row(TSL).shown());
    io2_page->box(TSL)->setCurrentIndex(2);
    io2_page->row(TSL).write->click();
    io2_page->row(ISL).write->click();
    EXPECT_EQ(sim->holding(144), 0);
    EXPECT_EQ(sim->holding(145), 2);
    io2_page->close();

    // Opened again, the page shows what the controller now holds.
    Form1->pageItem(TForm1::Io1PageItem)->trigger();
    Form1->Timer1Timer();
    EXPECT_TRUE(io1_page->row(ALT).shown());
    EXPECT_TRUE(io1_page->LATCH->isChecked());
    EXPECT_TRUE(dialogs.messages.empty());
    io1_page->close();
    Form1->Timer1->stop();
}
