// The frame's shared mechanisms on a small page of its own: number texts,
// row layouts, write guards, a page's own send, and tab sheets.
#include "PageFixture.h"

#include "pages/PageFrame.h"
#include "pages/SetPage.h"

#include "paramset/ParameterList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

namespace {

// Builds a nine-row page from a table of its own and checks on it what TParameterPage gives its
// pages: reading, stacking, guarding and sending rows, tab sheets, pick handlers and list loading.
// The enumerators index page.Rows, so they must keep the order of the push_backs in table(); the
// registers run in another order (Choice is row 2 but register 4). Each test calls startLinked
// first, because the constructor of TablePage dereferences the globals Controller1 and Host. It
// then sets simulator registers or texts, drives the page, and compares the widgets or the frames
// the simulator received.
enum { Padded, Plain, Choice, OneDecimal, Special, Password, Latched, ByPage, Short };

// Leaves value, items and clamp at the defaults of RowSpec, which gives the row a line edit; the
// combo row has to set those three itself.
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

// The static table is built on the first call and outlives every page, which matters because a
// page's rows reach their RowSpec through def.
const std::vector<RowSpec>& table()
{
    static const std::vector<RowSpec> rows = [] {
        std::vector<RowSpec> r;
        // The only row whose decimals follow the process value. With alwaysFormat a value is
        // formatted even at zero decimals, so 25 shows as "  25" in four places.
        r.push_back(numberRow("SUOF", 0, RowDecimals::Pv, 0, true));
        r.push_back(numberRow("O-DB", 1, RowDecimals::Fixed, 0, false));
        RowSpec choice;
        choice.key = "CON9";
        choice.reg = 4;
        choice.value = RowValue::Choice;
        choice.width = 80;
        choice.items = {{-1, "a"}, {-1, "b"}, {-1, "c"}, {-1, "d"}};
        // The bounds match the four items, indexes 0 to 3. A test later narrows the row's own copy
        // and expects this one unchanged.
        choice.clamp = {0, 3, 0};
        r.push_back(choice);
        r.push_back(numberRow("SBOU", 2, RowDecimals::Fixed, 1, false));
        r.push_back(numberRow("AOF9", 3, RowDecimals::Fixed, 0, false));
        RowSpec password = numberRow("PAS9", 5, RowDecimals::Fixed, 0, false);
        password.masked = true;
        r.push_back(password);
        RowSpec latched = numberRow("LAT9", 6, RowDecimals::Fixed, 0, false);
        latched.companion = {.name = "LATCH9", .caption = "Lt", .left = 420, .width = 30};
        r.push_back(latched);
        // RowDecimals::Page leaves the decimals to the page: the row starts with the 0 given here,
        // and a test sets rowByKey("DEC9").decimals before a read.
        r.push_back(numberRow("DEC9", 7, RowDecimals::Page, 0, false));
        RowSpec shortEdit = numberRow("SADR", 123, RowDecimals::Fixed, 0, false); // 1 .. 247
        shortEdit.maxLength = 3;
        r.push_back(shortEdit);
        return r;
    }();
    return rows;
}

// Makes the protected members of TParameterPage callable from the tests through using declarations
// and overrides only the page's texts and its send. It needs Controller1 and Host to exist
// already.
class TablePage : public TParameterPage {
public:
    explicit TablePage(bool withSheets, QWidget* rowsParent = nullptr)
        : TParameterPage(*Controller1, *Host, QStringLiteral("table_page"))
    {
        QWidget* parent = rowsParent ? rowsParent : this;
        // With sheets, all rows go on sheet 0 and sheet 1 stays empty; rowsParent is then ignored.
        // The numbers 1 and 2 are the pageText entries of the two captions.
        if (withSheets)
            parent = buildSheets({"one", "two"}, {1, 2}, QRect(0, ToolBarHeight, 400, 300))[0];
        buildRows(table(), {parent}, 40);
    }
    // Counts the sends of the Special row that reached sendRow, since that row never produces a
    // frame that writes() could show.
    int specialSends = 0;

    using TParameterPage::applyAccess;
    using TParameterPage::applyList;
    using TParameterPage::applyPageTexts;
    using TParameterPage::fitScrollContent;
    using TParameterPage::hideAllRows;
    using TParameterPage::ListMissingKey;
    using TParameterPage::ListPlan;
    using TParameterPage::MissingKey;
    using TParameterPage::onPicked;
    using TParameterPage::planList;
    using TParameterPage::readBlock;
    using TParameterPage::readRows;
    using TParameterPage::setCompanionShown;
    using TParameterPage::setItems;
    using TParameterPage::setRowShown;
    using TParameterPage::setRowTop;
    using TParameterPage::showRowsStacked;
    using TParameterPage::showValue;
    using TParameterPage::writeRow;

protected:
    // The text spells out its arguments, so an expected title tells which language and entry the
    // page asked for: language 2, entry 1 gives "T2-1".
    QString pageText(int language, int entry) const override
    {
        return QStringLiteral("T%1-%2").arg(language).arg(entry);
    }
    // Rows are told apart by address, so the caller has to pass the element of Rows itself and not
    // a copy. Special is counted and not sent, hence register 3 must never turn up in writes().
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
    // The second argument hands back the current module decimals, so only the process value's
    // decimals change.
    Controller1->setDecimals(0, Controller1->state().ModuleDecimals);
    // The arguments are the first register and a count, not row indexes: registers 0 to 4 hold the
    // first five rows, with the combo at register 4.
    ASSERT_TRUE(page.readRows(0, 5));
    EXPECT_EQ(page.Rows[Padded].edit->text(), QStringLiteral("  25"));
    EXPECT_EQ(page.Rows[Plain].edit->text(), QStringLiteral("7"));
    EXPECT_EQ(page.Rows[OneDecimal].edit->text(), QStringLiteral("2.5"));
    EXPECT_EQ(page.Rows[Choice].box->currentIndex(), 2);
    // Decimals apply when a value is read, so the row is read again: the same 25 now shows as
    // "2.5". Register 0 alone is enough, as no other row follows the process value.
    Controller1->setDecimals(1, Controller1->state().ModuleDecimals);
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

    // Taken before the stacking, to show afterwards that a row left out of the layout keeps its
    // place.
    const int unmoved = page.Rows[Plain].edit->y();
    // The order differs from the table's on purpose: the stack has to follow the list given here,
    // with Choice first at 40 and each next row starting at the bottom of the one before.
    page.showRowsStacked({Choice, Padded, OneDecimal}, 40);
    const ParameterRow& choice = page.Rows[Choice];
    EXPECT_TRUE(choice.shown());
    // The casts give the list a single element type, without which the initializer list cannot be
    // deduced.
    for (QWidget* w : {static_cast<QWidget*>(choice.caption), static_cast<QWidget*>(choice.mnemonic),
                       static_cast<QWidget*>(choice.box), static_cast<QWidget*>(choice.write)}) {
        // isHidden() and not isVisible(): the page itself is never shown, so isVisible() would be
        // false for every child whatever the layout did.
        EXPECT_FALSE(w->isHidden());
        EXPECT_EQ(w->y(), 40);
    }
    EXPECT_EQ(page.Rows[Padded].edit->y(), choice.bottom());
    EXPECT_EQ(page.Rows[OneDecimal].edit->y(), page.Rows[Padded].bottom());
    EXPECT_FALSE(page.Rows[Plain].shown());
    EXPECT_EQ(page.Rows[Plain].edit->y(), unmoved);
}

TEST_F(PageFrame, PageWriteGuardAndThePagesOwnSend)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    page.hideAllRows();
    // Plain and the four rows from Password on stay hidden, so of nine rows only these four can
    // pass the guard, and two of them are left without a value below.
    page.showRowsStacked({Padded, Choice, OneDecimal, Special}, 40);
    page.Rows[Padded].edit->setText(QStringLiteral("300"));
    page.Rows[Plain].edit->setText(QStringLiteral("5")); // hidden
    page.Rows[OneDecimal].edit->clear();                 // empty
    page.Rows[Special].edit->setText(QStringLiteral("1"));
    page.Rows[Choice].box->setCurrentIndex(-1); // no selection

    sim->clearRequests();
    // Only Padded sends a frame, register 0 with 300. Special passes the guard too but ends in the
    // page's own sendRow, so it appears in the counter and not in writes().
    for (ParameterRow& r : page.Rows)
        page.writeRow(r, WriteGuard::WhenShownAndFilled);
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{0, 300}}));
    EXPECT_EQ(page.specialSends, 1);

    // The write buttons keep the rows' own guard: here none.
    sim->clearRequests();
    // click() works on a hidden button as long as it is enabled, so the hidden Plain row does send
    // its 5 to register 1. This is the difference from the guarded page write above.
    page.Rows[Plain].write->click();
    page.Rows[Choice].box->setCurrentIndex(3);
    page.Rows[Choice].write->click();
    page.Rows[Special].write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{1, 5}, {4, 3}}));
    EXPECT_EQ(page.specialSends, 2);
    // Rows skipped by the guard, whether hidden, empty or without a selection, are skipped
    // silently.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PageFrame, SheetsCaptionTheWindowByTheVisibleOne)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage tabbed(true);
    EXPECT_EQ(tabbed.sheetIndex(QStringLiteral("two")), 1);
    EXPECT_EQ(tabbed.sheetIndex(QStringLiteral("three")), -1);
    // Hiding the other sheet must also move the active one, since both visibleSheet() and
    // activeSheet() are expected to give 1.
    tabbed.showOnlySheet(1);
    EXPECT_FALSE(tabbed.PageControl1->isTabVisible(0));
    EXPECT_TRUE(tabbed.PageControl1->isTabVisible(1));
    EXPECT_EQ(tabbed.visibleSheet(), 1);
    EXPECT_EQ(tabbed.activeSheet(), 1);
    Controller1->setLanguage(2);
    tabbed.applyPageTexts();
    // The window takes the caption entry of the visible sheet: sheet 1 was built with entry 2,
    // hence "T2-2". The hidden sheet's tab gets its new text as well.
    EXPECT_EQ(tabbed.windowTitle(), QStringLiteral("T2-2"));
    EXPECT_EQ(tabbed.PageControl1->tabText(0), QStringLiteral("T2-1"));
    tabbed.showOnlySheet(0);
    tabbed.applyPageTexts();
    EXPECT_EQ(tabbed.windowTitle(), QStringLiteral("T2-1"));

    // A page without sheets answers -1 for both indexes and takes its title from entry 0.
    TablePage plain(false);
    EXPECT_EQ(plain.visibleSheet(), -1);
    EXPECT_EQ(plain.activeSheet(), -1);
    plain.showOnlySheet(0); // nothing to show
    plain.applyPageTexts();
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("T2-0"));
}

TEST_F(PageFrame, PickHandlerRunsOnlyWhenTheUserPicks)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    std::vector<int> picks;
    page.onPicked("CON9", [&](int index) { picks.push_back(index); });
    QComboBox* box = page.Rows[Choice].box;

    // From here to the key press every change comes from code: selecting, replacing the items,
    // clearing and reading. A handler bound to the combo's index change instead of the user's pick
    // would run at each of them.
    box->setCurrentIndex(1);
    TablePage::setItems(box, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    box->setCurrentIndex(2);
    box->clear();
    TablePage::setItems(box, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    sim->setHolding(4, 1);
    ASSERT_TRUE(page.readRows(4, 1)); // a read selects from code
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_TRUE(picks.empty());

    // The read left the combo at index 1, so one Down key moves it to 2, the only index the
    // handler may see.
    QTest::keyClick(box, Qt::Key_Down); // the user picks the next item
    EXPECT_EQ(picks, std::vector<int>{2});
    // An unknown key throws, so a mistyped key cannot leave a handler silently unconnected.
    EXPECT_THROW(page.onPicked("NONE", [](int) {}), std::out_of_range);
}

TEST_F(PageFrame, RowsByKeyCarryTheirLiveClampAndDecimals)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    // Three lookups differ only on an unknown key: findRow gives a null pointer, rowIndex gives -1
    // and rowByKey throws.
    EXPECT_EQ(page.findRow("SBOU"), &page.Rows[OneDecimal]);
    EXPECT_EQ(&page.rowByKey("CON9"), &page.Rows[Choice]);
    EXPECT_EQ(page.rowIndex("DEC9"), ByPage);
    EXPECT_EQ(page.findRow("XXXX"), nullptr);
    EXPECT_EQ(page.rowIndex("XXXX"), -1);
    EXPECT_THROW(page.rowByKey("XXXX"), std::out_of_range);

    sim->setHolding(4, 3);
    sim->setHolding(7, 1234);
    // Registers 4 to 7 in one read take in both rows under test, the combo at 4 and DEC9 at 7.
    ASSERT_TRUE(page.readRows(4, 4));
    EXPECT_EQ(page.Rows[Choice].box->currentIndex(), 3);
    EXPECT_EQ(page.Rows[ByPage].edit->text(), QStringLiteral("1234"));

    // A page narrows a list at read time and gives a row its decimals.
    page.rowByKey("CON9").clamp = {0, 1, 1};
    page.rowByKey("DEC9").decimals = 2;
    ASSERT_TRUE(page.readRows(4, 4));
    EXPECT_EQ(page.Rows[Choice].box->currentIndex(), 1);
    EXPECT_EQ(page.Rows[ByPage].edit->text(), QStringLiteral("12.34"));
    // The table keeps its own.
    EXPECT_EQ(page.Rows[Choice].def->clamp.hi, 3);
}

TEST_F(PageFrame, BlockReadGivesTheWordsAndShowsNothing)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    sim->setHolding(0, -5);
    sim->setHolding(1, 7);
    sim->setHolding(2, 25);
    page.Rows[Padded].edit->setText(QStringLiteral("old"));
    // The words come back signed, so the -5 set above is -5 again and not 65531. The edit must
    // keep "old", as readBlock leaves showing to the caller.
    const auto words = page.readBlock(0, 3);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<int>{-5, 7, 25}));
    EXPECT_EQ(page.Rows[Padded].edit->text(), QStringLiteral("old"));
    // The page shows them as it chooses.
    page.showValue(page.Rows[OneDecimal], (*words)[2], 2);
    EXPECT_EQ(page.Rows[OneDecimal].edit->text(), QStringLiteral("0.25"));
}

TEST_F(PageFrame, ListCheckChangesNothingAndNamesTheFirstBadValue)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    page.Rows[Padded].edit->setText(QStringLiteral("keep"));
    page.Rows[Plain].edit->setText(QStringLiteral("keep"));
    page.Rows[Choice].box->setCurrentIndex(0);
    const QStringList bad{QStringLiteral("O-DB=12"), QStringLiteral("con9=x1"), QStringLiteral("SBOU=2.5")};
    // Lines count from 1 and keys match without regard to case, yet the refusal carries the key as
    // the list spells it. The valid O-DB line before the bad one must not have been filled in.
    EXPECT_EQ(page.checkListLoad(bad),
              (ListRefusal{.key = QStringLiteral("con9"), .line = 2, .value = QStringLiteral("x1"), .combo = true}));
    EXPECT_EQ(page.Rows[Plain].edit->text(), QStringLiteral("keep"));
    EXPECT_EQ(page.Rows[Choice].box->currentIndex(), 0);

    const QStringList good{QStringLiteral("O-DB=12"), QStringLiteral("con9=2"), QStringLiteral("SBOU=2.5")};
    // nullopt means the list can be loaded. The check still fills nothing; only applyListLoad
    // changes the widgets.
    EXPECT_EQ(page.checkListLoad(good), std::nullopt);
    EXPECT_EQ(page.Rows[Plain].edit->text(), QStringLiteral("keep"));
    page.applyListLoad(good);
    EXPECT_EQ(page.Rows[Plain].edit->text(), QStringLiteral("12"));
    EXPECT_EQ(page.Rows[Choice].box->currentIndex(), 2);
    EXPECT_EQ(page.Rows[OneDecimal].edit->text(), QStringLiteral("2.5"));
    EXPECT_EQ(page.Rows[Padded].edit->text(), QString()); // missing key: emptied

    // A page that keeps edits whose value is empty: a missing key and a key
    // with nothing after its "=" alike.
    page.ListMissingKey = TablePage::MissingKey::Keep;
    page.Rows[Padded].edit->setText(QStringLiteral("keep"));
    // SUOF is missing and O-DB is empty, and both edits keep their text: "keep" from above and
    // "12" from the load before. SBOU shows that keys with a value still load.
    page.applyListLoad({QStringLiteral("O-DB="), QStringLiteral("SBOU=7.5")});
    EXPECT_EQ(page.Rows[Padded].edit->text(), QStringLiteral("keep"));
    EXPECT_EQ(page.Rows[Plain].edit->text(), QStringLiteral("12"));
    EXPECT_EQ(page.Rows[OneDecimal].edit->text(), QStringLiteral("7.5"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PageFrame, ListPlanFollowsThePagesOrder)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    std::vector<QString> order;
    // textChanged fires only on a real change, so each edit records itself once, when its value is
    // filled in.
    QObject::connect(page.Rows[Plain].edit, &QLineEdit::textChanged, [&] { order.push_back(QStringLiteral("O-DB")); });
    QObject::connect(page.Rows[Padded].edit, &QLineEdit::textChanged, [&] { order.push_back(QStringLiteral("SUOF")); });
    // The list names SUOF first and the plan names Plain (O-DB) first. The plan's order must win,
    // which matters to a page where one row's value affects another.
    const auto plan = page.planList({Plain, Padded}, {QStringLiteral("SUOF=1"), QStringLiteral("O-DB=2")});
    // planList gives either a plan or something else; without this check std::get would throw on
    // the other alternative.
    ASSERT_TRUE(std::holds_alternative<TablePage::ListPlan>(plan));
    page.applyList(std::get<TablePage::ListPlan>(plan));
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("O-DB"), QStringLiteral("SUOF")}));
}

TEST_F(PageFrame, LoadPageFromListShowsTheBadValueAndFillsNothing)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    page.Rows[Plain].edit->setText(QStringLiteral("keep"));
    // LoadPageFromList takes no argument: the lines come from the set page, which startLinked has
    // created with the other forms.
    set_page->setListLines({QStringLiteral("O-DB=12"), QStringLiteral("CON9=2x")});
    EXPECT_FALSE(page.LoadPageFromList());
    EXPECT_EQ(page.Rows[Plain].edit->text(), QStringLiteral("keep"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("2x")));
}

TEST_F(PageFrame, CompanionBoxMaskedEditAndScrollContent)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    // The scroll area starts without a parent because TablePage needs the content widget in its
    // constructor. The page takes the area over afterwards and deletes it, and the content with
    // it.
    auto* scroll = new QScrollArea;
    auto* content = new QWidget;
    content->setFixedWidth(480);
    scroll->setWidget(content);

    TablePage page(false, content);
    scroll->setParent(&page);

    EXPECT_EQ(page.Rows[Password].edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page.Rows[Plain].edit->echoMode(), QLineEdit::Normal);

    QCheckBox* latch = page.Rows[Latched].check;
    ASSERT_NE(latch, nullptr);
    EXPECT_EQ(latch->objectName(), QStringLiteral("LATCH9"));
    EXPECT_EQ(latch->text(), QStringLiteral("Lt"));
    EXPECT_EQ(latch->x(), 420);
    // isHidden() is true here only because the box was hidden explicitly; showing it is left to
    // setCompanionShown.
    EXPECT_TRUE(latch->isHidden()); // shown by the page's own rule
    EXPECT_EQ(page.Rows[Plain].check, nullptr);
    page.setCompanionShown(page.Rows[Latched], true);
    EXPECT_FALSE(latch->isHidden());
    // A row moves as a whole: the companion box follows to the new top and keeps its own left edge
    // of 420.
    page.setRowTop(page.Rows[Latched], 90);
    EXPECT_EQ(latch->y(), 90);
    EXPECT_EQ(latch->x(), 420);
    PasswordDlg->WriteAccess = false;
    // Access covers the companion box too, so it cannot be changed when the row cannot be written.
    page.applyAccess(page.Rows[Latched]);
    EXPECT_FALSE(latch->isEnabled());
    PasswordDlg->WriteAccess = true;
    page.applyAccess(page.Rows[Latched]);
    EXPECT_TRUE(latch->isEnabled());

    // The content follows the shown rows.
    page.hideAllRows();
    page.showRowsStacked({Padded, Plain}, 10);
    page.fitScrollContent(scroll, 0, 10);
    EXPECT_EQ(content->height(), page.Rows[Plain].bottom() + 10);
    // The second, longer stack must make the content grow again: its height is the bottom of the
    // last shown row plus 10, not a value fixed at the first call.
    page.showRowsStacked({Padded, Plain, Choice, OneDecimal}, 10);
    page.fitScrollContent(scroll, 0, 10);
    EXPECT_EQ(content->height(), page.Rows[OneDecimal].bottom() + 10);
}

TEST_F(PageFrame, EditLengthLimitsTypingOnlyAndLongTextIsCheckedWhole)
{
    startLinked(controller(12, ControllerModel::SwitchingOutput, ControllerModel::NoModule));
    TablePage page(false);
    QLineEdit* edit = page.Rows[Short].edit;

    // A list value longer than the edit stays whole and is refused whole.
    page.applyListLoad({QStringLiteral("SADR=1000")});
    EXPECT_EQ(edit->text(), QStringLiteral("1000"));
    sim->clearRequests();
    page.Rows[Short].write->click();
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Typing cannot lengthen it, deleting shortens it.
    edit->setFocus();
    edit->setCursorPosition(4);
    // At four characters the text is already over the limit of 3, so the key adds nothing, but it
    // must not cut the text either. Backspace gives "100", which is exactly full, so the 7 is
    // refused too.
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_EQ(edit->text(), QStringLiteral("1000"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    QTest::keyClick(edit, Qt::Key_7);
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    edit->clear();
    // Only the first three of the five keys are taken, leaving "247".
    QTest::keyClicks(edit, QStringLiteral("24789"));
    EXPECT_EQ(edit->text(), QStringLiteral("247"));

    // A read value stays whole too.
    page.showValue(page.Rows[Short], -1999);
    EXPECT_EQ(edit->text(), QStringLiteral("-1999"));
}
