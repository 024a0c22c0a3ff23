// The set page's widgets, filters, hints, list load and operator open; none
// of these talk to the controller.
#include "GuiFixture.h"

#include "login/TPasswordDlg.h"
#include "main/TForm1.h"
#include "pages/InputPage.h"
#include "pages/SetPage.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <tuple>

using namespace SetPageRules;

namespace {

// Checks the set page by acting on its widgets as a user would, with synthetic keys, clipboard
// pastes and button clicks, and by calling its page functions directly. SetUp builds the forms for
// each test, and the helpers then find widgets by object name through the global set_page. Files
// are written to a temporary directory and their names handed over through dialogs.fileName;
// message boxes are collected in dialogs.messages, so a test clears that list before it counts
// again. Login level, language and menu state live in the shared PasswordDlg, Controller1 and
// Form1, and a test sets them before the step that depends on them.
class SetPageWidgets : public GuiTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the forms. Both must be done before a test body
        // runs, since the helpers below go straight through set_page and Form1.
        GuiTest::SetUp();
        createTestForms();
    }
    template <typename T>
    T* child(const char* name) const
    {
        // findChild matches type and name together and gives null when either is wrong. Callers
        // that use the result at once rely on the name being right; a test that checks names has
        // to assert the pointer first.
        return set_page->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QComboBox* box(const char* name) const { return child<QComboBox>(name); }

    // Joins the name to the test directory without looking at the disk, so it also serves for a
    // file meant to be missing, such as none.txt.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Sets the level without the password dialog. The page's open button depends on both
    // arguments: an operator with the input page item disabled may load operator files, an
    // operator with it enabled needs a technician header, and a technician gets the
    // whole-controller open.
    void loginAs(TPasswordDlg::Level level, bool inputPageEnabled)
    {
        PasswordDlg->AcceptedLevel = level;
        Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(inputPageEnabled);
    }
    // Ctrl+V of the text into the edit.
    static void paste(QLineEdit* edit, const char* text)
    {
        // Goes through the real clipboard and a real key event, so the text passes the installed
        // filter and the edit's own paste handling. Whatever the clipboard held before is
        // replaced.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    // An edit with the filter holding `before`, the cursor after its first
    // character, into which the text is pasted.
    static void pasteInto(QLineEdit& edit, KeyFilter filter, const char* before, const char* text)
    {
        // The filter goes on before any text is set, so the edit is in its final state when the
        // paste arrives.
        TParameterPage::installKeyFilter(&edit, filter);
        edit.setText(QString::fromLatin1(before));
        // With "19" the cursor stands between the digits, so a pasted ",5" ends up as "1.59"; with
        // an empty text min gives 0. The cast is needed because size() is not an int and std::min
        // wants both arguments of one type.
        edit.setCursorPosition(std::min(1, int(edit.text().size())));
        paste(&edit, text);
    }
};

} // namespace

TEST_F(SetPageWidgets, RowsCarryTheNamesOfTheRule)
{
    // The widget names and the parameter key can differ: the row for key PSEt has widgets named
    // PUAL. The combo flag tells whether the editor is looked up as a combo box or as a line edit,
    // as a row has one or the other.
    struct Case {
        const char* caption;
        const char* mnemonic;
        const char* key;
        const char* editor;
        bool combo;
        const char* button;
    };
    // clang-format off
    const Case cases[] = {
        {"PUAL", "PUAL_", "PSEt", "PUAL_TEXT", false, "PUAL_YAZ"},
        {"AUL3", "AUL3_", "ALr3", "AUL3_TEXT", false, "AUL3_YAZ"},
        {"ULSL", "ULSL_", "ULSL", "ULSL_BOX", true, "ULSL_YAZ"},
        {"BDSP", "BDSP_", "BDSP", "BDSP_BOX", true, "BDSP_YAZ"},
        {"RSTY", "RSTY_", "RSTY", "RSTY_BOX", true, "RSTY_YAZ"},
        {"TS_8", "TS_8_", "TS-8", "TS_8_TEXT", false, "TS_8_YAZ"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ASSERT_TRUE(child<QLabel>(c.caption)) << c.caption;
        ASSERT_TRUE(child<QLabel>(c.mnemonic)) << c.mnemonic;
        EXPECT_EQ(child<QLabel>(c.mnemonic)->text(), QString::fromLatin1(c.key));
        // The cast gives both branches of the conditional a common pointer type; the line edit
        // pointer then converts to QWidget by itself.
        EXPECT_TRUE(c.combo ? static_cast<QWidget*>(box(c.editor)) : edit(c.editor)) << c.editor;
        EXPECT_TRUE(child<QToolButton>(c.button)) << c.button;
    }
    // The count follows from the registers of the tabs: 4 set values (0 to 3), 7 on the run tab (4
    // to 8, 166, 170), 2 on the display tab (9, 10) and 27 on the ramp tab (11 to 37), together
    // 40. A row added to or taken from the page changes this number.
    EXPECT_EQ(set_page->Rows.size(), 40u);
    // Typing stops at 6 characters (5 for times).
    for (const auto& [name, typed, kept] :
         {std::tuple{"PUAL_TEXT", "12345678", "123456"}, std::tuple{"STRA_TEXT", "12.345", "12.34"}}) {
        // The decimal point counts towards the limit: "12.345" has six characters, so a time edit
        // drops the final 5.
        edit(name)->clear();
        QTest::keyClicks(edit(name), QString::fromLatin1(typed));
        EXPECT_EQ(edit(name)->text(), QString::fromLatin1(kept)) << name;
    }
    EXPECT_EQ(child<QLabel>("PUAL")->text(), QStringLiteral("1 - Process Set Value "));

    // The parameter list, hidden.
    EXPECT_TRUE(child<QWidget>("Memo1")->isHidden());
    // The ramp rows lie in the scroll box.
    EXPECT_TRUE(child<QWidget>("ScrollBox1")->isAncestorOf(edit("PU_1_TEXT")));
    // Both edits lie in the scroll box's contents, so the difference of their tops is the height
    // of one row, whatever the scroll position.
    EXPECT_EQ(edit("TR_1_TEXT")->y() - edit("PU_1_TEXT")->y(), 20);
}

TEST_F(SetPageWidgets, ToolButtonsInTheirOrder)
{
    const char* const order[] = {"SpeedButton2",   "SpeedButton1", "SpeedButton3", "download_current",
                                 "upload_current", "download_all", "upload_all"};
    // Starting at -1 lets the first button stand at x = 0. The comparison is strict, so two
    // buttons at the same place fail as well as two in the wrong order.
    int left = -1;
    for (const char* name : order) {
        auto* button = child<QToolButton>(name);
        ASSERT_TRUE(button) << name;
        EXPECT_GT(button->x(), left) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        left = button->x();
    }
}

TEST_F(SetPageWidgets, HintFollowsTheLanguageAtTheMouseMove)
{
    auto* button = set_page->download_all;
    // The hint text is set while the mouse move is handled, so a change of language shows up after
    // the next move and not before. Sending the event directly needs neither a visible window nor
    // a real pointer.
    const auto move = [&] {
        QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    };
    Controller1->setLanguage(0);
    move();
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Tüm parametreleri Yaz"));
    Controller1->setLanguage(2);
    move();
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Gesamte Parameter zum Gerät übertragen"));
    Controller1->setLanguage(1);
    // The lambda above is tied to download_all, so the event for another button is built by hand.
    QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(set_page->SpeedButton3, &event);
    EXPECT_EQ(set_page->SpeedButton3->toolTip(), QStringLiteral("Print"));
}

TEST_F(SetPageWidgets, SetRowVisibleAndSetRowTopPassOverTheControlARowLacks)
{
    // TDSP is a combo row and has no line edit. Its place in the argument list is taken by
    // nullptr, which both helpers have to skip while they still treat the other four controls.
    ParameterRow& r = set_page->row(TDSP);
    TParameterPage::SetRowVisible(r.caption, false, r.mnemonic, false, nullptr, false, r.box, false, r.write, false);
    EXPECT_TRUE(r.box->isHidden());
    EXPECT_TRUE(r.caption->isHidden());
    TParameterPage::SetRowVisible(r.caption, true, r.mnemonic, true, nullptr, false, r.box, true, r.write, true);
    for (QWidget* w : {static_cast<QWidget*>(r.caption), static_cast<QWidget*>(r.mnemonic),
                       static_cast<QWidget*>(r.box), static_cast<QWidget*>(r.write)})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // isVisible() would be false for each control here, because the page itself has not been
    // shown. The row's state therefore has to come from whether its controls were explicitly
    // hidden.
    EXPECT_TRUE(r.shown()); // while the page is not on screen

    TParameterPage::SetRowTop(r.caption, r.mnemonic, nullptr, r.box, r.write, 77);
    for (QWidget* w : {static_cast<QWidget*>(r.caption), static_cast<QWidget*>(r.mnemonic),
                       static_cast<QWidget*>(r.box), static_cast<QWidget*>(r.write)})
        EXPECT_EQ(w->y(), 77) << w->objectName().toStdString();
}

TEST_F(SetPageWidgets, KeyFilters)
{
    QLineEdit* pual = edit("PUAL_TEXT");
    // The comma arrives as a point, and the second point is accepted too: the filter judges single
    // keys, not whether the text is a number. The result has six characters, which just fits the
    // edit.
    QTest::keyClicks(pual, QStringLiteral("-1,5.2"));
    EXPECT_EQ(pual->text(), QStringLiteral("-1.5.2"));
    QTest::keyClick(pual, Qt::Key_Backspace);
    EXPECT_EQ(pual->text(), QStringLiteral("-1.5."));

    QLineEdit digits;
    TParameterPage::installKeyFilter(&digits, KeyFilter::Digits);
    QTest::keyClicks(&digits, QStringLiteral("1a2-3,.4 "));
    // The ö is sent by its text with no key code, to show that a letter outside ASCII is dropped
    // like the "a" before it.
    QTest::sendKeyEvent(QTest::Click, &digits, Qt::Key_unknown, QString::fromUtf8("ö"), Qt::NoModifier);
    EXPECT_EQ(digits.text(), QStringLiteral("1234"));
    QTest::keyClick(&digits, Qt::Key_Backspace);
    EXPECT_EQ(digits.text(), QStringLiteral("123"));
    // Left puts the cursor between 2 and 3, so Delete removes the 3. Both keys have to pass a
    // filter that otherwise lets digits in.
    QTest::keyClick(&digits, Qt::Key_Left);
    QTest::keyClick(&digits, Qt::Key_Delete);
    EXPECT_EQ(digits.text(), QStringLiteral("12"));
}

TEST_F(SetPageWidgets, KeyFiltersLetFocusKeysThrough)
{
    // Installed before the key filter, the spy sees only the keys it passes.
    struct Spy : QObject {
        // Qt calls the filter installed last first, and one that returns true ends the event
        // there. Returning false here hands the key on to the edit.
        std::vector<int> keys;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys.push_back(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
    };
    for (const KeyFilter filter : {KeyFilter::Digits, KeyFilter::Comma}) {
        QLineEdit edit;
        Spy spy;
        edit.installEventFilter(&spy);
        TParameterPage::installKeyFilter(&edit, filter);
        QTest::keyClick(&edit, Qt::Key_Tab);
        QTest::keyClick(&edit, Qt::Key_Backtab);
        QTest::keyClick(&edit, Qt::Key_Comma);
        // The comma is missing for both filters: Digits drops it, and Comma puts a point in its
        // place without sending a second key press past the spy.
        EXPECT_EQ(spy.keys, (std::vector<int>{Qt::Key_Tab, Qt::Key_Backtab})) << int(filter);
    }
}

TEST_F(SetPageWidgets, KeyFiltersPassShortcuts)
{
    struct Spy : QObject {
        std::vector<QKeyCombination> keys;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            const auto* key = static_cast<QKeyEvent*>(event);
            // QTest sends a press of the modifier key itself ahead of the combined key. Those
            // presses are left out, so the recorded list can be compared directly with the
            // shortcuts.
            if (key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt)
                keys.push_back(key->keyCombination());
            return false;
        }
    };
    const std::vector<QKeyCombination> shortcuts = {
        Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_X,
        Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_F,
    };
    for (const KeyFilter filter : {KeyFilter::Digits, KeyFilter::Comma, KeyFilter::None}) {
        SCOPED_TRACE(int(filter));
        QLineEdit edit;
        Spy spy;
        edit.installEventFilter(&spy);
        TParameterPage::installKeyFilter(&edit, filter);
        for (const QKeyCombination key : shortcuts)
            QTest::keyClick(&edit, key.key(), key.keyboardModifiers());
        EXPECT_EQ(spy.keys, shortcuts);

        // Select all, then the typed value replaces the old one.
        edit.setText(QStringLiteral("100"));
        // If the filter swallowed Ctrl+A, nothing would be selected and the digits would be
        // appended, giving "100200".
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, QStringLiteral("200"));
        EXPECT_EQ(edit.text(), QStringLiteral("200"));
        // Cut, paste, undo.
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        // The steps build on each other: the cut puts "200" on the clipboard, the paste brings it
        // back, and one undo has to take back the whole paste.
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QString());
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QStringLiteral("200"));
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QString());
    }
}

TEST_F(SetPageWidgets, PastedTextIsFilteredAsTypedText)
{
    struct Case {
        KeyFilter filter;
        const char* before; // the cursor after its first character
        const char* pasted;
        const char* after;
        const char* alone; // the pasted text in an empty edit
    };
    // clang-format off
    const Case cases[] = {
        {KeyFilter::Digits, "", "1a2,5 x", "125", "125"},
        {KeyFilter::Digits, "19", ",5.", "159", "5"},
        {KeyFilter::Comma, "", "2,5", "2.5", "2.5"},
        {KeyFilter::Comma, "19", ",5", "1.59", ".5"},
        {KeyFilter::Comma, "", "1a", "1a", "1a"}, // as typed: the range check refuses it
        {KeyFilter::None, "", "-30,5", "-30.5", "-30.5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.filter) << " " << c.before << " " << c.pasted);
        // A bare edit has no typing limit, so these cases show the filter alone; the limit is
        // checked further down on a row's own edit.
        QLineEdit edit;
        pasteInto(edit, c.filter, c.before, c.pasted);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.after));
        // Dropped text takes the same way in.
        edit.clear();
        // The edit is empty now, so the result can differ from the paste above: ",5" gives "1.59"
        // inside "19" but ".5" on its own.
        edit.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.alone));
    }

    // In a row's edit the typing limit holds for pasted text, after the filter.
    QLineEdit* pual = edit("PUAL_TEXT");
    pual->clear();
    paste(pual, "-199,9");
    EXPECT_EQ(pual->text(), QStringLiteral("-199.9"));
    paste(pual, "1");
    EXPECT_EQ(pual->text(), QStringLiteral("-199.9")); // a seventh character is refused
}

TEST_F(SetPageWidgets, PastedLineEndIsDroppedBeforeTheFilter)
{
    struct Case {
        KeyFilter filter;
        const char* before; // the cursor after its first character
        const char* pasted;
        const char* after;
    };
    // clang-format off
    const Case cases[] = {
        {KeyFilter::Comma, "", "45\r\n", "45"},
        {KeyFilter::Comma, "", "2,5\n", "2.5"},
        {KeyFilter::Comma, "19", "5\r\n", "159"},          // in the middle: the line end still goes
        {KeyFilter::Comma, "", "4\r\n5", "4\r\n5"},        // inside: kept, and the range check refuses it
        {KeyFilter::Comma, "", "\r\n", ""},
        {KeyFilter::None, "", "-30,5\r\n\r\n", "-30.5"},
        {KeyFilter::Digits, "", "45\r\n", "45"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Percent encoding makes the line ends readable in a failure report: CR LF appears as
        // %0D%0A.
        SCOPED_TRACE(testing::Message() << int(c.filter) << " "
                                        << QByteArray(c.pasted).toPercentEncoding().constData());
        QLineEdit edit;
        pasteInto(edit, c.filter, c.before, c.pasted);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.after));
    }

    // The typing limit counts the value without its line end: six characters fit PSEt.
    QLineEdit* pual = edit("PUAL_TEXT");
    pual->clear();
    paste(pual, "-199,9\r\n");
    EXPECT_EQ(pual->text(), QStringLiteral("-199.9"));
}

TEST_F(SetPageWidgets, TimeValues)
{
    QLineEdit* e = edit("STRA_TEXT");
    // The word holds the part before the point in its high byte and the part after it in its low
    // byte: 2565 = 10 * 256 + 5, shown as 10.05 with two places. 32767 is an exception and shows
    // as a plain 0, unlike a real zero, which shows as 0.00.
    TParameterPage::ShowTimeValue(e, 2565);
    EXPECT_EQ(e->text(), QStringLiteral("10.05"));
    TParameterPage::ShowTimeValue(e, 0);
    EXPECT_EQ(e->text(), QStringLiteral("0.00"));
    TParameterPage::ShowTimeValue(e, 32767);
    EXPECT_EQ(e->text(), QStringLiteral("0"));
}

TEST_F(SetPageWidgets, ListLoadByKey)
{
    // These values are set beforehand so that the three outcomes can be told apart afterwards:
    // taken from the list, kept, or emptied.
    box("TUNN_BOX")->setCurrentIndex(1);
    box("BDSP_BOX")->setCurrentIndex(2);
    edit("AUL2_TEXT")->setText(QStringLiteral("9"));
    set_page->setListLines({
        QStringLiteral("Technician Parameters"),
        QString(),
        QStringLiteral("Set Page"),
        QStringLiteral("1 - Process Set Value"),
        QStringLiteral("psEt=12.5"),
        QStringLiteral("PSET=99.9"),
        QStringLiteral("ALR1=  25"),
        QStringLiteral("ATTN=1"),
        QStringLiteral("RSTY=2"),
        QStringLiteral("RSSL="),
        QStringLiteral("TR-3=1.30"),
        QStringLiteral("ALR3=-0.5"),
        QStringLiteral("TDSP=7"),
    });
    // Filling the list changes no editor, so this selection can still be made here; the values
    // move when LoadPageFromList runs.
    box("RSSL_BOX")->setCurrentIndex(2);
    ASSERT_TRUE(set_page->LoadPageFromList());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("12.5")); // case ignored, first line wins
    // Blanks after the equals sign belong to the value and reach the edit untrimmed.
    EXPECT_EQ(edit("AUL1_TEXT")->text(), QStringLiteral("  25"));
    EXPECT_EQ(edit("AUL2_TEXT")->text(), QString()); // missing key empties an edit
    EXPECT_EQ(edit("AUL3_TEXT")->text(), QStringLiteral("-0.5"));
    EXPECT_EQ(edit("TR_3_TEXT")->text(), QStringLiteral("1.30"));
    EXPECT_EQ(box("ATTN_BOX")->currentIndex(), 1);
    EXPECT_EQ(box("RSTY_BOX")->currentIndex(), 2);
    EXPECT_EQ(box("TUNN_BOX")->currentIndex(), 1); // missing: kept
    EXPECT_EQ(box("BDSP_BOX")->currentIndex(), 2);
    EXPECT_EQ(box("RSSL_BOX")->currentIndex(), 2);  // empty: kept
    EXPECT_EQ(box("TDSP_BOX")->currentIndex(), -1); // beyond the items: no selection, not clamped
}

TEST_F(SetPageWidgets, ListLoadIsAllOrNothing)
{
    edit("PUAL_TEXT")->setText(QStringLiteral("1.0"));
    box("TUNN_BOX")->setCurrentIndex(0);
    edit("PU_8_TEXT")->setText(QStringLiteral("8.0"));
    // The bad value stands between good ones, so the test catches a load that stops halfway (PSET
    // and TUNN already changed) as well as one that skips the bad line and goes on to PU-8.
    set_page->setListLines(
        {QStringLiteral("PSET=5.0"), QStringLiteral("TUNN=2"), QStringLiteral("RSTY=two"), QStringLiteral("PU-8=3.0")});
    EXPECT_FALSE(set_page->LoadPageFromList());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral("Line 3 of the file: the value \"two\" of RSTY is not a whole number. Nothing was loaded."));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("1.0"));
    EXPECT_EQ(box("TUNN_BOX")->currentIndex(), 0);
    EXPECT_EQ(edit("PU_8_TEXT")->text(), QStringLiteral("8.0"));
}

TEST_F(SetPageWidgets, ListLoadMapsTheCtCodeBack)
{
    // CT module without second sensor: four items, the CT item at index 3.
    set_page->HasCtModule = true;
    set_page->HasSecondSensor = false;
    // The item is added by hand, as no read has filled the combo. The items then stand for codes
    // 0, 1, 2 and 4, which is why code 4 belongs to index 3; without the item there would be no
    // index 3 to select.
    box("BDSP_BOX")->addItem(QStringLiteral("4 - CT Module Current"));
    set_page->setListLines({QStringLiteral("BDSP=4")});
    ASSERT_TRUE(set_page->LoadPageFromList());
    EXPECT_EQ(box("BDSP_BOX")->currentIndex(), 3);
}

TEST_F(SetPageWidgets, OperatorOpenAcceptsOperatorHeaders)
{
    loginAs(TPasswordDlg::OperatorLevel, false);
    // The ö is the single byte F6, as in Latin-1, so the header has to be recognised in a file
    // that is not UTF-8. The escape ends before the "r", which is not a hex digit.
    writeFile("op.txt", QByteArray("Operat\xF6r Parametreleri\r\n\r\nSet\r\nPSET=12.5\r\nTUNN=1\r\n"));
    dialogs.fileName = path("op.txt");
    set_page->SpeedButton2->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(box("TUNN_BOX")->currentIndex(), 1);

    for (const QByteArray& header : {QByteArray("Operator Parameters"), QByteArray("Bedienpersonal")}) {
        // Cleared so that the 3 must come from this round's file and not from the one before.
        edit("PUAL_TEXT")->clear();
        writeFile("op.txt", header + "\r\nPSET=3\r\n");
        set_page->SpeedButton2->click();
        EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("3")) << header.constData();
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SetPageWidgets, OperatorOpenRefusesOtherFiles)
{
    loginAs(TPasswordDlg::OperatorLevel, false);
    edit("PUAL_TEXT")->setText(QStringLiteral("7"));
    // A technician header, an empty file and an operator header with a trailing blank: the first
    // line has to match exactly, without trimming.
    const QByteArray files[] = {QByteArray("Technician Parameters\r\nPSET=1\r\n"), QByteArray(),
                                QByteArray("Operator Parameters \r\nPSET=1\r\n")};
    Controller1->setLanguage(2);
    for (const QByteArray& bytes : files) {
        dialogs.messages.clear();
        writeFile("f.txt", bytes);
        dialogs.fileName = path("f.txt");
        set_page->SpeedButton2Click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << bytes.constData();
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Falsche Datei"));
        EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("7"));
    }
    // The list keeps the refused file's lines.
    EXPECT_EQ(set_page->listLines().first(), QStringLiteral("Operator Parameters "));
}

TEST_F(SetPageWidgets, OperatorOpenAfterTechnicianMenusTakesTechnicianHeaders)
{
    // The level is still operator, but the enabled input page item makes the open ask for a
    // technician header.
    loginAs(TPasswordDlg::OperatorLevel, true);
    writeFile("t.txt", QByteArray("Teknisyen Parametreleri\r\nPSET=4\r\n"));
    dialogs.fileName = path("t.txt");
    set_page->SpeedButton2Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("4"));

    // The same file name now carries an operator header, which was accepted in the other operator
    // state. The edit has to keep the 4 of the first load.
    writeFile("t.txt", QByteArray("Operator Parameters\r\nPSET=5\r\n"));
    set_page->SpeedButton2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Wrong File"));
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("4"));
}

TEST_F(SetPageWidgets, OperatorOpenCancelledOrMissingEmptiesTheList)
{
    loginAs(TPasswordDlg::OperatorLevel, false);
    set_page->setListLines({QStringLiteral("PSET=1")});
    edit("PUAL_TEXT")->setText(QStringLiteral("7"));
    // An empty file name is how the dialog reports a cancel. The old list is dropped all the same,
    // but no message appears and the editors stay as they are.
    dialogs.fileName.clear();
    set_page->SpeedButton2Click();
    EXPECT_TRUE(set_page->listLines().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());

    set_page->setListLines({QStringLiteral("PSET=1")});
    // A file that cannot be opened also empties the list, but gives an error that names it, unlike
    // a wrong header, which gives a warning.
    dialogs.fileName = path("none.txt");
    set_page->SpeedButton2Click();
    EXPECT_TRUE(set_page->listLines().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("none.txt")));
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("7"));
}

TEST_F(SetPageWidgets, TechnicianOpenGoesToTheWholeControllerOpen)
{
    // Tinput_page::OpenParameterFile, not the set page's own open: an
    // operator file is refused, and a technician file fills the other pages
    // too.
    loginAs(TPasswordDlg::TechnicianLevel, true);
    writeFile("op.txt", QByteArray("Operator Parameters\r\nPSET=3\r\n"));
    dialogs.fileName = path("op.txt");
    // This old list and the 7 below show what a refused file does here: the list takes the file's
    // lines, the editors keep their values.
    set_page->setListLines({QStringLiteral("PSET=1")});
    edit("PUAL_TEXT")->setText(QStringLiteral("7"));
    set_page->SpeedButton2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Wrong File"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(set_page->listLines(), (QStringList{QStringLiteral("Operator Parameters"), QStringLiteral("PSET=3")}));
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("7"));

    dialogs.messages.clear();
    writeFile("tech.txt", QByteArray("Technician Parameters\r\nPSET=3\r\nTPOL=12\r\n"));
    dialogs.fileName = path("tech.txt");
    auto* tpol = input_page->findChild<QLineEdit*>(QStringLiteral("TPOL_TEXT"));
    ASSERT_TRUE(tpol);
    tpol->setText(QStringLiteral("5"));
    set_page->SpeedButton2Click();
    // The file sets no input kind, so the input page shows no row to write TPOL with.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message is a notice and not a refusal: the values are loaded, TPOL included, as the two
    // checks after it show.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("These parameters of the file will not be written to this "
                                                       "controller:\n\nNot written by this controller's pages: TPOL"));
    EXPECT_EQ(edit("PUAL_TEXT")->text(), QStringLiteral("3"));
    EXPECT_EQ(tpol->text(), QStringLiteral("12"));
}

TEST_F(SetPageWidgets, OnlyTheRequestedTabIsVisible)
{
    set_page->showTab(RampTab);
    EXPECT_EQ(set_page->visibleTab(), RampTab);
    EXPECT_EQ(set_page->activeTab(), RampTab);
    for (int t = 0; t < TabCount; ++t)
        EXPECT_EQ(set_page->PageControl1->isTabVisible(t), t == RampTab);
    Controller1->setLanguage(0);
    // Setting the language on the controller does not relabel an open page; ApplyLanguage has to
    // follow it.
    set_page->ApplyLanguage();
    // The title shows the "&" once; the tab, which takes a mnemonic, keeps its escape.
    EXPECT_EQ(set_page->windowTitle(), QStringLiteral("Ramp&Soak Syf"));
    EXPECT_EQ(set_page->PageControl1->tabText(RampTab), QStringLiteral("Ramp&&Soak Syf"));
    EXPECT_EQ(set_page->PageControl1->tabText(SetTab), QString::fromUtf8("Set Sayfası"));
    EXPECT_EQ(set_page->findChild<QLabel*>(QStringLiteral("ULSL"))->text(),
              QString::fromUtf8("167 - Motorlu Vana Kontrolü"));
    EXPECT_EQ(set_page->findChild<QComboBox*>(QStringLiteral("RSSL_BOX"))->itemText(0), QStringLiteral("Off"));
    // Qt selects the first item put into an empty combo by itself. Nothing has been read or loaded
    // here, so the page must show no selection instead of a value the controller never gave.
    EXPECT_EQ(set_page->findChild<QComboBox*>(QStringLiteral("RSSL_BOX"))->currentIndex(), -1);
}

TEST_F(SetPageWidgets, WindowTitlesShowTheAmpersandOnce)
{
    // A doubled ampersand becomes one, a single one that marks a mnemonic disappears, and one at
    // the very end, with no letter to mark, stays.
    struct Case {
        const char* caption;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        {"Ramp&&Soak Page", "Ramp&Soak Page"},
        {"A&&B&&C", "A&B&C"},
        {"&File", "File"},
        {"Set Page", "Set Page"},
        {"ends with &", "ends with &"},
        {"", ""},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(titleFromCaption(QString::fromLatin1(c.caption)), QString::fromLatin1(c.title)) << c.caption;

    // Every tab in every language.
    for (const int language : {0, 1, 2}) {
        Controller1->setLanguage(language);
        for (int t = 0; t < TabCount; ++t) {
            set_page->showTab(Tab(t));
            set_page->ApplyLanguage();
            const QString tab = set_page->PageControl1->tabText(t);
            // replace() changes the string in place, hence the copy of the const tab text.
            // Replacing just the doubled ampersand is enough as long as no tab caption marks a
            // mnemonic with a single one.
            EXPECT_EQ(set_page->windowTitle(), QString(tab).replace(QStringLiteral("&&"), QStringLiteral("&")))
                << language << " " << t;
        }
    }
    Controller1->setLanguage(1);
    set_page->showTab(RampTab);
    set_page->ApplyLanguage();
    EXPECT_EQ(set_page->windowTitle(), QStringLiteral("Ramp&Soak Page"));
}
