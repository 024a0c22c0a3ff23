// A technician opens the IO1 and IO2 pages from the Parameters menu, as in
// the demo: the start-up has read them, the menu item asks, the next tick
// opens the page; the configuration changed on the page is written.
#include "GuiFixture.h"
#include "MenuPageSteps.h"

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
    startWithSimulatorInProcess(demoController());
    ASSERT_TRUE(Form1->Timer1->isActive());
    // The start-up read both pages.
    expectShown(io1_page, {OUT, CON});
    expectShown(io2_page, {ISL});
    EXPECT_FALSE(io2_page->row(OUT).shown());
    QAction* io1 = Form1->pageItem(TForm1::Io1PageItem);
    QAction* io2 = Form1->pageItem(TForm1::Io2PageItem);
    EXPECT_TRUE(io1->isVisible());
    EXPECT_TRUE(io2->isVisible());
    ASSERT_NO_FATAL_FAILURE(logInAsTechnician());

    // IO1: a logic output used as alarm.
    ASSERT_NO_FATAL_FAILURE(openFromMenu(io1, io1_page, QStringLiteral("IO1 Modul Page   ")));
    pickAsUser(io1_page->box(OUT), 2);
    pickAsUser(io1_page->box(LOU), 0);
    ASSERT_TRUE(io1_page->row(ALT).shown());
    io1_page->box(ALT)->setCurrentIndex(1);
    io1_page->LATCH->setChecked(true);
    io1_page->download_current->click();
    expectHeld(*sim, {{91, 2}, {96, 0}, {97, 1}, {172, 9999}});
    closeToThePoll(io1_page);

    // IO2: the analog input as a thermocouple.
    ASSERT_NO_FATAL_FAILURE(openFromMenu(io2, io2_page, QStringLiteral("IO2 Modul Page   ")));
    pickAsUser(io2_page->box(ISL), 0);
    ASSERT_TRUE(io2_page->row(TSL).shown());
    io2_page->box(TSL)->setCurrentIndex(2);
    io2_page->row(TSL).write->click();
    io2_page->row(ISL).write->click();
    expectHeld(*sim, {{144, 0}, {145, 2}});
    closeToThePoll(io2_page);

    // Opened again, the page shows what the controller now holds.
    ASSERT_NO_FATAL_FAILURE(openFromMenu(io1, io1_page, QStringLiteral("IO1 Modul Page   ")));
    EXPECT_TRUE(io1_page->row(ALT).shown());
    EXPECT_TRUE(io1_page->LATCH->isChecked());
    EXPECT_TRUE(dialogs.messages.empty());
    io1_page->close();
    Form1->Timer1->stop();
}
