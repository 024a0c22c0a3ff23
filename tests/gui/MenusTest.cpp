/*
 * Drives the main window's menus through real triggers, clicks and key presses, then checks what
 * the window, the working folder and the controller's state show afterwards. Most tests begin with
 * startProgram, which builds the global forms that the checks read through Form1 and Controller1.
 * Choosing a language changes the captions, the stored language number and lang.dat, and the help
 * tests follow that choice to the file the viewer loads. A test that starts the program twice
 * calls destroyForms in between, and lang.dat carries the language over. The wrapping bar, the
 * help folder lookup and the viewer's placement are also tested on their own, without the main
 * window.
 */
#include "GuiFixture.h"

#include "link/PortSetup.h"
#include "main/HelpViewer.h"
#include "main/MainTexts.h"
#include "main/StatusBar.h"
#include "main/TForm1.h"
#include "main/WrappingMenuBar.h"
#include "pages/PagePlacement.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

class Menus : public GuiTest {};

// The numbers are those of lang.dat and of state().Language: 0 is Turkish, 2 is German, and 1,
// like every other value, gives the English item.
QAction* languageItem(int language)
{
    return language == 0 ? Form1->Turkish1 : language == 2 ? Form1->Almanca1 : Form1->English1;
}

// Every top-level menu on a row of the bar, in order, each item wholly
// inside its row and the window, no row with its overflow button; the client
// area keeps its size under the rows, with the status bars at its foot.
void expectEveryMenuOnTheBar(QSize client, const std::string& context)
{
    WrappingMenuBar* bar = Form1->MainMenu1;
    const std::vector<QMenuBar*> rows = bar->rows();
    // A failed ASSERT leaves this helper only, not the test that called it, so the caller's loop
    // goes on to its next language.
    ASSERT_FALSE(rows.empty()) << context;
    std::vector<QAction*> order;
    // Running height of the rows so far. Each row must begin exactly where the one before it
    // ended, so a gap or an overlap shows up as a wrong top, and the final sum is the bar's
    // height.
    int top = 0;
    for (QMenuBar* row : rows) {
        EXPECT_FALSE(row->isHidden()) << context;
        EXPECT_EQ(row->geometry().top(), top) << context;
        EXPECT_EQ(row->width(), Form1->width()) << context;
        top += row->height();
        for (QAction* item : row->actions()) {
            order.push_back(item);
            const QRect r = row->actionGeometry(item);
            EXPECT_TRUE(row->rect().contains(r)) << context << " " << item->text().toStdString();
            // The right edge of a QRect is its last pixel inside, so it has to be strictly less
            // than the width: in a window 220 wide the last allowed x is 219.
            EXPECT_LT(row->mapTo(Form1, r.topRight()).x(), Form1->width()) << context;
        }
        // This is the object name Qt itself gives the button that collects items which do not fit.
        // No such button and a hidden one are equally good.
        const auto* overflow = row->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_TRUE(!overflow || overflow->isHidden()) << context;
    }
    const std::vector<QAction*> menus{Form1->File1->menuAction(), Form1->Setting1->menuAction(),
                                      Form1->Parameters1->menuAction(), Form1->Help1->menuAction()};
    // Comparing the whole sequence catches a menu that is missing, listed on two rows or out of
    // order, which the checks inside the loop would let through.
    EXPECT_EQ(order, menus) << context;
    EXPECT_EQ(bar->geometry(), QRect(0, 0, Form1->width(), top)) << context;

    EXPECT_EQ(Form1->Client->geometry(), QRect(QPoint(0, top), client)) << context;
    // The window pays for extra rows, not the client area: with a 220 x 247 client, a second row
    // makes the window taller by that row's height and leaves the 247 as it is.
    EXPECT_EQ(Form1->size(), QSize(client.width(), top + client.height())) << context;
    const int w = client.width(), h = client.height();
    // The y values count from the top of the client area, so the menu rows' height is not added.
    // StatusBar1 lies directly above StatusBar2, which ends at the client's last line.
    EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, h - 2 * TStatusBar::BarHeight, w, TStatusBar::BarHeight))
        << context;
    EXPECT_EQ(Form1->StatusBar2->geometry(), QRect(0, h - TStatusBar::BarHeight, w, TStatusBar::BarHeight)) << context;
}

} // namespace

TEST_F(Menus, EveryMenuStaysOnTheBarInEveryVariantAndLanguage)
{
    // The controller's type and version together pick the front panel, and the panel sets the
    // client size. Version matters even within a type: type 6 is 247 high with version 7 but 270
    // with version 12.
    struct Case {
        int type, version;
        const char* panel;
        QSize client;
    };
    // clang-format off
    const Case cases[] = {
        {4, 7, "zul20", {220, 247}},      {4, 12, "zul20_V12", {220, 247}}, {5, 7, "zul30", {220, 247}},
        {5, 12, "zul30_V12", {220, 247}}, {6, 7, "zul50", {220, 247}},      {6, 12, "zul50_V12", {220, 270}},
        {10, 7, "zul52", {220, 447}},     {10, 12, "zul52_V12", {220, 447}}, {13, 10, "zul25", {400, 247}},
    };
    // clang-format on
    startProgram(); // the design's size before any controller is identified
    // English comes first because the program starts with it, so this round also checks the layout
    // when the chosen item is already checked. Ending on German leaves 2 in lang.dat for the next
    // start.
    for (const int language : {1, 0, 2}) {
        languageItem(language)->trigger();
        expectEveryMenuOnTheBar({220, 247}, "design, language " + std::to_string(language));
    }
    destroyForms();

    // Each variant as the start-up's variant step shows it.
    startProgram();
    // All variants run on one form without a restart, so a size left over from the one before
    // would be noticed, as when the 220 x 447 front gives way to the 400 x 247 one.
    for (const Case& c : cases) {
        ASSERT_TRUE(Form1->showVariantFor(c.type, c.version)) << c.panel;
        ASSERT_FALSE(Form1->findChild<QFrame*>(QString::fromLatin1(c.panel))->isHidden()) << c.panel;
        for (const int language : {1, 0, 2}) {
            languageItem(language)->trigger();
            expectEveryMenuOnTheBar(c.client, std::string(c.panel) + ", language " + std::to_string(language));
        }
    }
    destroyForms();

    // And once through a whole start-up with a controller, the tallest front.
    startWithSimulator({.type = 10, .version = 12, .baud = 19200});
    ASSERT_FALSE(Form1->findChild<QFrame*>(QStringLiteral("zul52_V12"))->isHidden());
    for (const int language : {1, 0, 2}) {
        languageItem(language)->trigger();
        expectEveryMenuOnTheBar({220, 447}, "start-up, language " + std::to_string(language));
    }
}

TEST_F(Menus, MenuOnALaterRowOpensOnAClick)
{
    startProgram();
    Form1->Almanca1->trigger();
    for (QMenu* menu : {Form1->File1, Form1->Parameters1, Form1->Help1}) {
        QMenuBar* row = nullptr;
        // The row is looked up rather than assumed, since where a menu lands depends on the width
        // of the titles. The click must go to the row that owns the item, because actionGeometry
        // counts from that row's corner.
        for (QMenuBar* r : Form1->MainMenu1->rows())
            if (r->actions().contains(menu->menuAction()))
                row = r;
        ASSERT_TRUE(row) << menu->title().toStdString();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(menu->isVisible()) << menu->title().toStdString();
        // Closed again so that the next round starts with no popup open.
        menu->hide();
    }
}

TEST_F(Menus, RowsWrapAtTheWidthAndJoinAgainWhenItGrows)
{
    WrappingMenuBar bar;
    std::vector<QMenu*> menus;
    for (const char* title : {"Datei", "Einstellungen", "Parameter", "Hilfe"}) {
        // The bar is the parent and deletes the menus; the vector only keeps pointers for the
        // comparisons.
        menus.push_back(new QMenu(QString::fromLatin1(title), &bar));
        bar.addMenu(menus.back());
    }
    EXPECT_EQ(bar.rows().size(), 1u) << "no width yet: one row";
    bar.setWrapWidth(10); // narrower than any item: a row each
    ASSERT_EQ(bar.rows().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(bar.rows()[i]->actions(), QList<QAction*>{menus[i]->menuAction()});
    EXPECT_EQ(bar.sizeHint().height(), 4 * bar.rows()[0]->sizeHint().height());

    // Kept to show that joining the rows again reuses the first row's object instead of building a
    // new one.
    QMenuBar* one = bar.rows()[0];
    bar.setWrapWidth(2000);
    ASSERT_EQ(bar.rows().size(), 1u);
    EXPECT_EQ(bar.rows()[0], one);
    EXPECT_EQ(one->actions().size(), 4);

    // Just wide enough for the first two: the last two go on to a second row.
    const int firstTwo = one->actionGeometry(menus[1]->menuAction()).right() + 1;
    // right() is the last pixel inside the item, hence the 1 added to it above: an item at x 50
    // and 80 wide has right() 129 and needs a width of 130. This is also the boundary case, as an
    // item that ends exactly at the wrap width must still fit.
    bar.setWrapWidth(firstTwo);
    ASSERT_EQ(bar.rows().size(), 2u);
    EXPECT_EQ(bar.rows()[0]->actions().size(), 2);
    EXPECT_EQ(bar.rows()[1]->actions(), (QList<QAction*>{menus[2]->menuAction(), menus[3]->menuAction()}));

    // A longer title wraps after reflow.
    bar.setWrapWidth(2000);
    menus[0]->setTitle(QString(40, QLatin1Char('W')));
    // The title was changed on the menu itself, so the rows are laid out again before the item's
    // new right edge is measured.
    bar.reflow();
    const int longFirst = bar.rows()[0]->actionGeometry(menus[0]->menuAction()).right() + 1;
    bar.setWrapWidth(longFirst);
    EXPECT_EQ(bar.rows()[0]->actions(), QList<QAction*>{menus[0]->menuAction()});
}

TEST_F(Menus, GermanChangesMenuAndCaptionAtOnceAndIsKeptForTheNextStart)
{
    startProgram(); // no comcnf.dat: the start-up ends after the language
    // The start alone already leaves a language in the file, so the 2 expected further down can
    // only come from choosing German.
    EXPECT_EQ(readFile("lang.dat"), "1");
    EXPECT_EQ(Form1->windowTitle(), "ZUL Series Process Controller V25");
    EXPECT_EQ(Form1->Setting1->title(), "Settings");

    Form1->Almanca1->trigger();
    // No timer tick or restart lies between the trigger and these checks: state, check marks,
    // captions and file must all have changed by the time trigger returns.
    EXPECT_EQ(Controller1->state().Language, 2);
    EXPECT_TRUE(Form1->Almanca1->isChecked());
    EXPECT_FALSE(Form1->English1->isChecked());
    EXPECT_FALSE(Form1->Turkish1->isChecked());
    EXPECT_EQ(Form1->windowTitle(), "ZUL-Serie Prozessregler V25.00");
    EXPECT_EQ(Form1->Setting1->title(), "Einstellungen");
    EXPECT_EQ(Form1->Almanca1->text(), "Deutsch");
    EXPECT_EQ(Form1->pageItem(TForm1::PidPageItem)->text(), "PID-Parameter ");
    EXPECT_EQ(readFile("lang.dat"), "2");
    EXPECT_FALSE(Form1->pageItem(TForm1::SetPageItem)->isEnabled()); // states stay

    // The next start applies the file.
    destroyForms();
    startProgram();
    EXPECT_EQ(Controller1->state().Language, 2);
    EXPECT_TRUE(Form1->Almanca1->isChecked());
    EXPECT_FALSE(Form1->English1->isChecked());
    EXPECT_EQ(Form1->windowTitle(), "ZUL-Serie Prozessregler V25.00");
    EXPECT_EQ(Form1->File1->title(), "Datei");
}

TEST_F(Menus, ChoosingTheCheckedLanguageAgainWritesNothing)
{
    startProgram();
    for (const int language : {1, 0}) {
        // With the file gone, its mere existence afterwards tells whether the trigger wrote it,
        // even if the content would have been the same.
        QFile::remove(QStringLiteral("lang.dat"));
        const QString caption = Form1->windowTitle();
        languageItem(language)->trigger();
        // The two rounds differ in their first trigger: English is already checked and must write
        // nothing, while Turkish is a real change and must write 0. The second trigger is a repeat
        // in both rounds.
        if (language == 1) {
            EXPECT_FALSE(fileExists("lang.dat")) << "the designed English item is checked";
            EXPECT_EQ(Form1->windowTitle(), caption);
        } else {
            EXPECT_EQ(readFile("lang.dat"), "0");
        }
        QFile::remove(QStringLiteral("lang.dat"));
        languageItem(language)->trigger();
        EXPECT_FALSE(fileExists("lang.dat"));
        EXPECT_TRUE(languageItem(language)->isChecked());
        EXPECT_EQ(Controller1->state().Language, language);
    }
    EXPECT_EQ(Form1->windowTitle(), "ZUL Serisi Proses Kontrolörü V25.00");
    EXPECT_EQ(Form1->Communication1->text(), "Haberleşme   ");
}

TEST_F(Menus, UnwritableLanguageFileStillChangesTheLanguage)
{
    startProgram();
    QFile::remove(QStringLiteral("lang.dat"));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("lang.dat"))); // a folder in its place cannot be written
    Form1->Turkish1->trigger();
    EXPECT_EQ(Controller1->state().Language, 0);
    EXPECT_EQ(Form1->Parameters1->title(), "Parametreler");
    // The failed write stays silent; the language holds for this run without a message.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Menus, EachLanguageOpensItsOwnHelpFile)
{
    startProgram();
    struct Case {
        int language;
        const char* file;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        {2, "ZUL Prozess Regler V25/ZUL PROZESS REGLER.HLP", "ZUL Prozess Regler V25 - Inhalt"},
        {0, "ZUL Serisi Proses Kontrolör V25/ZUL SERISI PROSES KONTROLÖR.HLP",
         "ZUL Serisi Proses Kontrolör V25 - İçindekiler"},
        {1, "ZUL Series Process Controller V25/ZUL SERIES PROCESS CONTROLLER.HLP",
         "ZUL Series Process Controller V25 - Contents"},
    };
    // clang-format on
    for (const Case& c : cases) {
        languageItem(c.language)->trigger();
        Form1->AboutSW1->trigger();
        ASSERT_TRUE(Form1->HelpViewer);
        // Only the end of the path is compared, because the folder in front of it depends on where
        // the help is found.
        EXPECT_TRUE(Form1->HelpFile.endsWith(QStringLiteral("/") + QString::fromUtf8(c.file))) << c.file;
        EXPECT_TRUE(Form1->HelpViewer->isVisible());
        EXPECT_EQ(Form1->HelpViewer->source().toLocalFile(), Form1->HelpFile);
        EXPECT_EQ(Form1->HelpViewer->documentTitle(), QString::fromUtf8(c.title));
        // A file taken for plain text would show its tags to the reader, so a visible tag means
        // the content was not parsed.
        EXPECT_FALSE(Form1->HelpViewer->toPlainText().contains(QStringLiteral("<dt>"))) << "read as HTML";
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Menus, HelpSaysThatThePKeyLogsIn)
{
    startProgram();
    struct Case {
        int language;
        const char* login;  // the login sentence
        const char* anyKey; // what it must no longer say
    };
    // clang-format off
    const Case cases[] = {
        {1, "Click the P key on the front panel picture to log in. The other keys of the picture do nothing.",
         "Click a key"},
        {0, "Giriş yapmak için ön panel resmindeki P tuşuna tıklayın. Resimdeki diğer tuşların bir işlevi yoktur.",
         "bir tuşa"},
        {2, "Zum Anmelden klicken Sie auf die Taste P im Bild der Frontseite. Die anderen Tasten im Bild haben keine "
            "Funktion.",
         "eine Taste"},
    };
    // clang-format on
    for (const Case& c : cases) {
        languageItem(c.language)->trigger();
        Form1->AboutSW1->trigger();
        ASSERT_TRUE(Form1->HelpViewer);
        // simplified() turns each run of spaces and line breaks into one space, so a sentence
        // still matches when the help file breaks it over several lines.
        const QString text = Form1->HelpViewer->toPlainText().simplified();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.login))) << c.language;
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.anyKey))) << c.language;
    }
}

TEST_F(Menus, HelpSaysWhichDeviceEachPortIsAndHowToReachAUsbAdapter)
{
    startProgram();
    // clang-format off
    const char* const devices[] = {
        "/dev/ttyS0", "/dev/ttyS8", "ZUL_COM1", "ZUL_COM9", "ZUL_COM1=/dev/ttyUSB0", "/dev/serial/by-id/",
    };
    // clang-format on
    for (const int language : {1, 0, 2}) {
        languageItem(language)->trigger();
        Form1->AboutSW1->trigger();
        ASSERT_TRUE(Form1->HelpViewer);
        const QString text = Form1->HelpViewer->toPlainText().simplified();
        for (const char* device : devices)
            EXPECT_TRUE(text.contains(QString::fromLatin1(device))) << language << " " << device;
        // The status bar's texts of that language, as the program shows them.
        EXPECT_TRUE(text.contains(mainText(language, MainText::ComportError))) << language;
        // The text comes from the program's own table, by language and then by reason, so
        // rewording it there without changing the help makes this test fail.
        const char* denied = PortOpenReasonTexts[language][int(PortOpenReason::PermissionDenied)];
        EXPECT_TRUE(text.contains(QString::fromUtf8(denied))) << language << " " << denied;
    }
}

TEST_F(Menus, InstalledProgramFindsTheHelpBesideItsFolder)
{
    // As installed: <prefix>/bin/zulkp30 and <prefix>/share/zulkp30/help.
    const QString prefix = dir.filePath(QStringLiteral("prefix"));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    // The same folder is asked three times while the tree grows, which shows the order of
    // preference: help beside the program, then share under the prefix, then the source tree.
    EXPECT_EQ(helpFolderFor(prefix + QStringLiteral("/bin")), QStringLiteral(ZUL_SOURCE_HELP_DIR_FOR_TESTS))
        << "nothing installed: the source tree's help";
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/zulkp30/help")));
    EXPECT_EQ(helpFolderFor(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/share/zulkp30/help"));
    // In the build tree the copy beside the program comes first.
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin/help")));
    EXPECT_EQ(helpFolderFor(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/bin/help"));
}

TEST_F(Menus, NoCheckedLanguageKeepsTheHelpFile)
{
    startProgram();
    Form1->AboutSW1->trigger();
    const QString english = Form1->HelpFile;
    Form1->English1->setChecked(false);
    // Hidden first, so that the visible viewer at the end is the work of the second trigger.
    Form1->HelpViewer->hide();
    Form1->AboutSW1->trigger();
    EXPECT_EQ(Form1->HelpFile, english);
    EXPECT_TRUE(Form1->HelpViewer->isVisible());
}

TEST(HelpViewerPlace, WhollyOnTheAvailableAreaOverTheOwner)
{
    const QMargins frame(4, 24, 4, 4); // client 560 x 480 in a 568 x 508 frame
    const QSize wanted(560, 480);
    const QRect screen(0, 0, 1280, 1024);
    const QRect right(1920, 0, 1280, 1000); // a second screen right of the first
    // The frame, not the client, is centred on the owner and then pushed into the area. For the
    // owner at the right edge the centre is x 1250, so the 568 wide frame would start at 966; the
    // area allows at most 1280 - 568 = 712, and the left margin of 4 gives the client's 716.
    struct Case {
        const char* what;
        QRect owner;
        QRect available;
        QRect client;
    };
    // clang-format off
    const Case cases[] = {
        {"centred on the owner",          {100, 100, 800, 700},  screen, {220, 220, 560, 480}},
        {"owner at the right edge",       {900, 100, 700, 600},  screen, {716, 170, 560, 480}},
        {"owner hanging over the bottom", {200, 800, 600, 600},  screen, {220, 540, 560, 480}},
        {"owner above the top left",      {-500, -400, 600, 500}, screen, {4, 24, 560, 480}},
        {"on the owner's screen",         {2900, 300, 500, 400}, right, {2636, 270, 560, 480}},
        {"no owner: centred on the area", {},                    screen, {360, 282, 560, 480}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect client = helpViewerGeometry(wanted, frame, c.owner, c.available);
        EXPECT_EQ(client, c.client);
        EXPECT_TRUE(c.available.contains(client.marginsAdded(frame)));
    }
    // Larger than the area: the frame fills it.
    const QRect small(0, 0, 500, 400);
    // Here the client shrinks below the wanted size: 500 x 400 less the margins leaves 492 x 372
    // at (4, 24).
    EXPECT_EQ(helpViewerGeometry(wanted, frame, {0, 0, 300, 200}, small), small.marginsRemoved(frame));
}

TEST_F(Menus, HelpViewerOpensOnTheMainWindowsScreenAndEscapeClosesIt)
{
    startProgram();
    const QRect available = Form1->screen()->availableGeometry();
    // The main window near the screen's bottom right corner, partly off it.
    Form1->move(available.right() - 100, available.bottom() - 100);
    Form1->AboutSW1->trigger();
    ASSERT_TRUE(Form1->HelpViewer);
    THelpViewer* viewer = Form1->HelpViewer;
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_TRUE(available.contains(viewer->frameGeometry())) << available.width() << "x" << available.height();
    // Over the main window, as far as the screen lets it.
    EXPECT_TRUE(viewer->frameGeometry().intersects(Form1->frameGeometry()));
    // The margins are measured on the viewer as shown, since they depend on the window system.
    // Recomputing the place with them must give the geometry the viewer already has.
    const QMargins margins = frameMarginsOf(viewer->geometry(), viewer->frameGeometry());
    EXPECT_EQ(viewer->geometry(), helpViewerGeometry(viewer->size(), margins, Form1->frameGeometry(), available));
    EXPECT_TRUE(dialogs.messages.empty());

    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewer->isHidden());
    // Other keys are the browser's: the viewer stays.
    Form1->move(available.topLeft());
    Form1->AboutSW1->trigger();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(available.contains(viewer->frameGeometry()));
    QTest::keyClick(viewer, Qt::Key_End);
    // Only Escape without a modifier closes the viewer, so Ctrl+Escape has to leave it open.
    QTest::keyClick(viewer, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(viewer->isVisible());
    QTest::keyClick(viewer, Qt::Key_Escape);
    EXPECT_TRUE(viewer->isHidden());
}

TEST_F(Menus, MissingHelpFileIsReportedByTheViewer)
{
    THelpViewer viewer;
    const QString missing = dir.filePath(QStringLiteral("ZUL Prozess Regler V25/ZUL PROZESS REGLER.HLP"));
    // No owner is passed, and the failure is told in two ways: the return value for the caller and
    // one message naming the path for the user.
    EXPECT_FALSE(viewer.showContents(missing, nullptr));
    EXPECT_FALSE(viewer.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(missing));
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
}

TEST_F(Menus, PageItemLeavesARequestWithTheHourglass)
{
    startProgram();
    EXPECT_FALSE(Form1->Timer1->isActive()); // no comcnf.dat: no polling
    // Resets the cursor so that the hourglass checked below can only come from the trigger.
    setDefaultCursor();
    QAction* item = Form1->pageItem(TForm1::Io2PageItem);
    // Qt ignores trigger() on a disabled action, so no request may be left.
    item->trigger();
    EXPECT_EQ(Form1->PageRequest[TForm1::Io2PageItem], 0) << "disabled before a login";
    // Enabled directly, without going through a login.
    item->setEnabled(true);
    item->trigger();
    EXPECT_TRUE(hourglassShown());
    // Exactly one entry may be set, which also shows that the item is tied to its own page. With
    // the poll stopped, no tick takes the request up before it is read here.
    for (int i = 0; i < TForm1::PageItems; ++i)
        EXPECT_EQ(Form1->PageRequest[std::size_t(i)], i == TForm1::Io2PageItem ? 1 : 0) << i;
    EXPECT_FALSE(Form1->Timer1->isActive());
}
