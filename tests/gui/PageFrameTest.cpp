// The frame's shared mechanisms on a small page of its own: number texts,
// row layouts, write guards, a page's own send, and tab sheets.
#include "PageFixture.h"

#include "pages/PageFrame.h"
#include "pages/SetPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

enum { Padded, Plain, Choice, OneDecimal, Special };

RowSpec numberRow(const char* key, int reg, RowDecimals from, int decimals, bool alwaysFormat)
{
    RowSpec r;
    r.key = key;
    r.reg = reg;
    r.width = 60;
    r.decimalsFrom = from;
    r.decimals = decimals;
    r.alwaysFormat = alwaysFormat;
    return r;
}

const std::vector<RowSpec>& table()
{
    static const std::vector<RowSpec> rows = [] {
        std::vector<RowSpec> r;
        r.push_back(numberRow("SUOF", 0, RowDecimals::Pv, 0, true));
        r.push_back(numberRow("O-DB", 1, RowDecimals::Fixed, 0, false));
        RowSpec choice;
        choice.key = "CON9";
        choice.reg = 4;
        choice.value = RowValue::Choice;
        choice.width = 80;
        choice.items = {{-1, "a"}, {-1, "b"}, {-1, "c"}, {-1, "d"}};
        choice.clamp = {0, 3, 0};
        r.push_back(choice);
        r.push_back(numberRow("SBOU", 2, RowDecimals::Fixed, 1, false));
        r.push_back(numberRow("AOF9", 3, RowDecimals::Fixed, 0, false));
        return r;
    }();
    return rows;
}

class TablePage : public TParameterPage {
public:
    explicit TablePage(bool withSheets) : TParameterPage(QStringLiteral("table_page"))
    {
        QWidget* parent = this;
        if (withSheets)
            parent = buildSheets({"one", "two"}, {1, 2}, QRect(0, ToolBarHeight, 400, 300))[0];
        buildRows(table(), {parent}, 40);
    }
    int specialSends = 0;

    using TParameterPage::applyPageTexts;
    using TParameterPage::hideAllRows;
    using TParameterPage::readRows;
    using TParameterPage::showRowsStacked;
    using TParameterPage::writeRow;

protected:
    QString pageText(int language, int entry) const override
    {
        return QStringLiteral("T%1-%2").arg(language).arg(entry);
    }
    void sendRow(ParameterRow& row) override
    {
        if (&row == &Rows[Special])
            ++specialSends;
        else
            TParameterPage::sendRow(row);
    }
};

class PageFrame : public PageTest {};

} // namespace

TEST_F(PageFrame, NumbersReadWithZeroDecimalsPlainOrFormatted)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    sim->setHolding(0, 25);
    sim->setHolding(1, 7);
    sim->setHolding(2, 25);
    sim->setHolding(4, 2);
    Form1->PvDecimals = 0;
    ASSERT_TRUE(page.readRows(0, 5));
    EXPECT_EQ(page.Rows[Padded].edit->text(), QStringLiteral("  25"));
    EXPECT_EQ(page.Rows[Plain].edit->text(), QStringLiteral("7"));
    EXPECT_EQ(page.Rows[OneDecimal].edit->text(), QStringLiteral("2.5"));
    EXPECT_EQ(page.Rows[Choice].box->currentIndex(), 2);
    Form1->PvDecimals = 1;
    ASSERT_TRUE(page.readRows(0, 1));
    EXPECT_EQ(page.Rows[Padded].edit->text(), QStringLiteral("2.5"));
}

TEST_F(PageFrame, LayoutShowsItsRowsStackedInOrder)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    page.hideAllRows();
    for (const ParameterRow& r : page.Rows)
        EXPECT_FALSE(r.shown()) << r.def->key;

    const int unmoved = page.Rows[Plain].edit->y();
    page.showRowsStacked({Choice, Padded, OneDecimal}, 40);
    const ParameterRow& choice = page.Rows[Choice];
    EXPECT_TRUE(choice.shown());
    for (QWidget* w : {static_cast<QWidget*>(choice.caption), static_cast<QWidget*>(choice.mnemonic),
                       static_cast<QWidget*>(choice.box), static_cast<QWidget*>(choice.write)}) {
        EXPECT_FALSE(w->isHidden());
        EXPECT_EQ(w->y(), 40);
    }
    EXPECT_EQ(page.Rows[Padded].edit->y(), choice.bottom());
    EXPECT_EQ(page.Rows[OneDecimal].edit->y(), page.Rows[Padded].bottom());
    EXPECT_FALSE(page.Rows[Plain].shown());
    EXPECT_EQ(page.Rows[Plain].edit->y(), unmoved);
    EXPECT_TRUE(set_page->E1->isHidden());
    EXPECT_TRUE(set_page->C1->isHidden());
}

TEST_F(PageFrame, PageWriteGuardAndThePagesOwnSend)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    page.hideAllRows();
    page.showRowsStacked({Padded, Choice, OneDecimal, Special}, 40);
    page.Rows[Padded].edit->setText(QStringLiteral("300"));
    page.Rows[Plain].edit->setText(QStringLiteral("5"));  // hidden
    page.Rows[OneDecimal].edit->clear();                   // empty
    page.Rows[Special].edit->setText(QStringLiteral("1"));
    page.Rows[Choice].box->setCurrentIndex(-1);             // no selection

    sim->clearRequests();
    for (ParameterRow& r : page.Rows)
        page.writeRow(r, WriteGuard::WhenShownAndFilled);
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{0, 300}}));
    EXPECT_EQ(page.specialSends, 1);

    // The write buttons keep the rows' own guard: here none.
    sim->clearRequests();
    page.Rows[Plain].write->click();
    page.Rows[Choice].box->setCurrentIndex(3);
    page.Rows[Choice].write->click();
    page.Rows[Special].write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{1, 5}, {4, 3}}));
    EXPECT_EQ(page.specialSends, 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PageFrame, SheetsCaptionTheWindowByTheVisibleOne)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage tabbed(true);
    EXPECT_EQ(tabbed.sheetIndex(QStringLiteral("two")), 1);
    EXPECT_EQ(tabbed.sheetIndex(QStringLiteral("three")), -1);
    tabbed.showOnlySheet(1);
    EXPECT_FALSE(tabbed.PageControl1->isTabVisible(0));
    EXPECT_TRUE(tabbed.PageControl1->isTabVisible(1));
    EXPECT_EQ(tabbed.visibleSheet(), 1);
    EXPECT_EQ(tabbed.activeSheet(), 1);
    Form1->Language = 2;
    tabbed.applyPageTexts();
    EXPECT_EQ(tabbed.windowTitle(), QStringLiteral("T2-2"));
    EXPECT_EQ(tabbed.PageControl1->tabText(0), QStringLiteral("T2-1"));
    tabbed.showOnlySheet(0);
    tabbed.applyPageTexts();
    EXPECT_EQ(tabbed.windowTitle(), QStringLiteral("T2-1"));

    TablePage plain(false);
    EXPECT_EQ(plain.visibleSheet(), -1);
    EXPECT_EQ(plain.activeSheet(), -1);
    plain.showOnlySheet(0); // nothing to show
    plain.applyPageTexts();
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("T2-0"));
}
