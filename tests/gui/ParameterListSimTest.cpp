// The parameter list built by the program against the simulated controller.
#include "PageFixture.h"

#include "main/Forms.h"
#include "pages/InputPage.h"
#include "pages/SetPage.h"
#include "paramset/ListFile.h"
#include "paramset/ParameterImage.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Opened without text mode, so line ends are compared byte for byte. If the file is missing the
// result is empty, but the EXPECT has already failed the test, even if the list were empty too.
QByteArray expectedFile(const char* name)
{
    QFile file(QStringLiteral(ZUL_LIST_DATA_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QAction* languageItem(int language)
{
    // 0 is Turkish, 2 German, and any other number falls to English.
    return language == 0 ? Form1->Turkish1 : language == 2 ? Form1->Almanca1 : Form1->English1;
}

class ParameterListSim : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        SimOptions options = controller(16, ControllerModel::SwitchingOutput, ControllerModel::AnalogInput);
        options.baud = 9600; // the list holds the controller's own serial settings
        startLinked(options);
        // The tests expect 0 and 1 after a build, so decimals left at 3 would show that the build
        // used old values.
        Controller1->setDecimals(3, 3); // stale: the build reads them afresh
        // Fills the image that the list is built from; the builds in the tests rely on it having
        // been read completely.
        ASSERT_TRUE(readParameterImage(*Controller1, Whole->ParameterImage));
    }
};

} // namespace

TEST_F(ParameterListSim, ListOfTheSimulatedControllerIsTheExpectedFile)
{
    struct Case {
        const char* file;
        bool technician;
        bool writeAccess;
        int language;
    };
    // clang-format off
    const Case cases[] = {
        {"technician-write-tr.txt", true, true, 0},
        {"technician-en.txt", true, false, 1},
        {"operator-de.txt", false, false, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Goes through the menu, so that the checked item and the controller's language change
        // together.
        languageItem(c.language)->trigger();
        ASSERT_EQ(Controller1->state().Language, c.language);
        // The list's level is taken from whether this menu item is enabled: enabled gives the
        // technician's list, disabled the operator's.
        Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(c.technician);
        PasswordDlg->WriteAccess = c.writeAccess;
        EXPECT_TRUE(Whole->BuildParameterList()) << c.file;
        EXPECT_EQ(Controller1->state().PvDecimals, 0);
        EXPECT_EQ(Controller1->state().ModuleDecimals, 1);
        const QByteArray expected = expectedFile(c.file);
        // A list that cannot be encoded becomes an empty array and so differs from the expected
        // text.
        EXPECT_EQ(encodeListFile(set_page->listLines()).value_or(QByteArray()), expected) << c.file;
        EXPECT_EQ(set_page->Memo1->toPlainText(), set_page->listLines().join(QLatin1Char('\n')));
    }
}

TEST_F(ParameterListSim, HeaderFollowsTheCheckedMenuItem)
{
    languageItem(0)->trigger();
    // Changes the language without touching the menu, which still has Turkish checked. The header
    // line then comes out Turkish and the page heading English, which shows where each takes its
    // language from.
    Controller1->setLanguage(1); // the pages' language apart from the menu's
    Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(true);
    EXPECT_TRUE(Whole->BuildParameterList());
    const QStringList& lines = set_page->listLines();
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], QString::fromUtf8("Teknisyen Parametreleri"));
    EXPECT_EQ(lines[2], QStringLiteral("Set Page"));
}

TEST_F(ParameterListSim, AFailedReadIsReportedAndKeepsTheDecimals)
{
    // One read gets no answer at all. The build reports it but carries on: the later read still
    // brings the module decimals from 3 to 1.
    sim->addFault({.kind = SimFaultKind::Silent, .count = 1, .scope = SimFaultScope::Reads});
    EXPECT_FALSE(Whole->BuildParameterList());
    EXPECT_EQ(Controller1->state().PvDecimals, 3); // input register 8 was the read that failed
    EXPECT_EQ(Controller1->state().ModuleDecimals, 1);
    // The fault is used up, so building again succeeds and replaces the stale 3 with 0.
    EXPECT_TRUE(Whole->BuildParameterList());
    EXPECT_EQ(Controller1->state().PvDecimals, 0);
}

TEST_F(ParameterListSim, TheListKeepsItsLinesWhateverTheWidgetShows)
{
    // Lines that a text widget would not give back unchanged: QPlainTextEdit treats a carriage
    // return or U+2029 as a paragraph break. The list therefore has to come from its own copy, not
    // from Memo1.
    const QStringList lines = {QStringLiteral("Operator Parameters"), QString(),
                               QStringLiteral("Display Page   "),     QStringLiteral("a\rb"),
                               QString::fromUtf8("PSET=  2\u2029"),   QString()};
    set_page->setListLines(lines);
    EXPECT_EQ(set_page->listLines(), lines);
    // One empty line and no lines at all look the same in the widget, but must stay different in
    // the list.
    set_page->setListLines({QString()});
    EXPECT_EQ(set_page->listLines(), QStringList{QString()});
    set_page->setListLines({});
    EXPECT_TRUE(set_page->listLines().isEmpty());
}

TEST_F(ParameterListSim, OperatorOpenRefusesAFileThatIsNoCodePageText)
{
    PasswordDlg->AcceptedLevel = TPasswordDlg::OperatorLevel;
    Form1->pageItem(TForm1::InputTypePageItem)->setEnabled(false);
    auto* pset = set_page->findChild<QLineEdit*>(QStringLiteral("PUAL_TEXT"));
    ASSERT_TRUE(pset);
    // A value that the file's valid PSET=12.5 would replace. It is still 7 at the end, so a bad
    // byte further down keeps the entries before it from being loaded as well.
    pset->setText(QStringLiteral("7"));
    // A good header and a good first entry, then a byte the code page leaves undefined.
    writeFile("op.txt", QByteArray("Operator Parameters\r\n\r\nPSET=12.5\r\nTUNN=1\x81\r\n"));
    // The name that the open dialog will answer with when the button's handler asks for a file.
    dialogs.fileName = dir.filePath(QStringLiteral("op.txt"));
    set_page->SpeedButton2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.indexOf(QStringLiteral("code page 1254")), -1);
    EXPECT_EQ(pset->text(), QStringLiteral("7"));
    EXPECT_TRUE(set_page->listLines().isEmpty());
}
