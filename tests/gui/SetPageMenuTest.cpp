// An operator opens each tab of the set page from the Parameters menu, as in
// the demo: the menu item asks, the next tick opens the page on that tab.
#include "DialogLogin.h"
#include "GuiFixture.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/SetPage.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace SetPageRules;

namespace {
class SetPageMenu : public GuiTest {};
} // namespace

TEST_F(SetPageMenu, OperatorOpensEachTabReadsAndWrites)
{
    SimOptions options;
    options.io1 = ControllerModel::SwitchingOutput;
    startWithSimulatorInProcess(options);
    ASSERT_TRUE(Form1->Timer1->isActive());

    // Operator login with no stored password.
    logInWithoutPassword(PasswordDlg->operatorbutton);
    ASSERT_TRUE(PasswordDlg->operatorLevel());

    struct Case {
        TForm1::PageItem item;
        Tab tab;
        const char* caption;
    };
    // clang-format off
    const Case cases[] = {
        {TForm1::SetPageItem, SetTab, "Set Page"},
        {TForm1::RunPageItem, RunTab, "Run Page"},
        {TForm1::DisplayPageItem, DisplayTab, "Display Page   "},
        {TForm1::RampSoakPageItem, RampTab, "Ramp&Soak Page"},
    };
    // clang-format on
    for (const Case& c : cases) {
        QAction* item = Form1->pageItem(c.item);
        ASSERT_TRUE(item->isEnabled()) << c.caption;
        item->trigger();
        Form1->Timer1Timer();
        ASSERT_TRUE(set_page->isVisible()) << c.caption;
        EXPECT_EQ(set_page->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(set_page->activeTab(), c.tab);
        for (int t = 0; t < TabCount; ++t)
            EXPECT_EQ(set_page->PageControl1->isTabVisible(t), t == c.tab) << c.caption << t;
        EXPECT_FALSE(Form1->controlsEnabled());
        EXPECT_FALSE(Form1->Timer1->isActive());
        set_page->close();
        EXPECT_TRUE(Form1->controlsEnabled());
        EXPECT_TRUE(Form1->Timer1->isActive());
    }

    // Read, change and write one value on the set tab.
    Form1->pageItem(TForm1::SetPageItem)->trigger();
    Form1->Timer1Timer();
    auto* pset = set_page->findChild<QLineEdit*>(QStringLiteral("PUAL_TEXT"));
    EXPECT_EQ(pset->text(), QString::number(std::int16_t(sim->holding(0))));
    pset->setText(QStringLiteral("321"));
    set_page->findChild<QToolButton*>(QStringLiteral("PUAL_YAZ"))->click();
    EXPECT_EQ(sim->holding(0), 321);
    EXPECT_TRUE(dialogs.messages.empty());
    set_page->close();
}
