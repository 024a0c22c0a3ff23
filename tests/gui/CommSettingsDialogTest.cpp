/*
 * Drives the communication settings dialog through its widgets and checks the result in the file
 * comcnf.dat, the link settings in memory, the recorded message boxes and the visible windows. The
 * file holds four one-digit list positions (port, baud rate, stop bits, parity) and then the slave
 * id without padding: "41117" is COM5, 2400, two stop bits, odd parity, slave 7. A successful save
 * closes the dialog and runs the start-up again with the new file, while a refused one leaves the
 * dialog open over the hidden main window. Recorded messages pile up in the fixture, so they are
 * cleared between steps that count them.
 */
#include "GuiFixture.h"

#include "link/Tcomport.h"
#include "main/StatusBar.h"
#include "main/TForm1.h"
#include "tests/support/FullDisk.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class CommSettingsDialog : public GuiTest {
protected:
    // Program start with the file, then Settings > Communication.
    Tcomport* open(const QByteArray& comcnf)
    {
        // Written before the start, because the start-up loads the link settings from this file
        // and the dialog then shows what was loaded.
        writeFile("comcnf.dat", comcnf);
        startProgram();
        // Without a running timer, the check that opening the dialog stops it would pass for
        // nothing.
        Form1->Timer1->start(); // stands in for a start-up that reached the poll
        Form1->Communication1->trigger();
        // The pointer is good only until the action is triggered again, which destroys this dialog
        // and makes another.
        return Form1->ComportDialog;
    }
    void expectPrompt(const char* text)
    {
        // A failed ASSERT leaves only this helper: the calling test goes on, and the messages stay
        // uncleared.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, "Confirm");
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
        // Emptied so that the next click in the same test is again judged by exactly one message.
        dialogs.messages.clear();
    }
    // The dialog stays, the main window stays hidden, the cursor is the default one.
    static void expectDialogStays(Tcomport* d)
    {
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(Form1->isVisible());
        EXPECT_FALSE(hourglassShown());
    }
};

} // namespace

TEST_F(CommSettingsDialog, OpensOverTheHiddenMainWindowWithTheLinkSettings)
{
    Tcomport* d = open("41117");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_EQ(d->portbox->currentText(), "COM5");
    EXPECT_EQ(d->baudratebox->currentText(), "2400");
    EXPECT_EQ(d->stopbitbox->currentText(), "2");
    EXPECT_EQ(d->paritybitbox->currentText(), "odd");
    EXPECT_EQ(d->ID_NoText->text(), "7");
    EXPECT_EQ(d->windowTitle(), "Settings...");
    EXPECT_EQ(d->GroupBox1->title(), "Comport Settings");
    // The blank at the end belongs to the item's text, so code that compares the rate by text has
    // to include it.
    EXPECT_EQ(d->baudratebox->itemText(4), "19200 ");
}

// A bad file has two separate effects: the boxes show no selection, while the settings in memory
// fall back to port 0, baud rate 3, stop bits 0, parity 0 and slave 1, the values that "03001"
// spells.
TEST_F(CommSettingsDialog, ValuesOutsideTheListsShowNoChoiceAndAreReset)
{
    writeFile("lang.dat", "2");
    Tcomport* d = open("9593999"); // port 9, baud 5, stop bits 9, parity 3, slave 999
    EXPECT_EQ(d->portbox->currentIndex(), -1);
    EXPECT_EQ(d->baudratebox->currentIndex(), -1);
    EXPECT_EQ(d->stopbitbox->currentIndex(), -1);
    EXPECT_EQ(d->paritybitbox->currentIndex(), -1);
    EXPECT_EQ(d->ID_NoText->text(), "1");
    EXPECT_EQ(Controller1->linkSettings().ComPortIndex, 0);
    EXPECT_EQ(Controller1->linkSettings().BaudIndex, 3);
    EXPECT_EQ(Controller1->linkSettings().StopBitsIndex, 0);
    EXPECT_EQ(Controller1->linkSettings().ParityIndex, 0);
    EXPECT_EQ(d->windowTitle(), "Konfigurationen...");
    EXPECT_EQ(d->paritybit->text(), "Parität");

    // All four boxes are without a choice, yet one click gives a single prompt, the one for the
    // port. The same click replaces the bad file with the defaults.
    d->save_settings->click();
    expectPrompt("Bitte Port auswählen");
    EXPECT_EQ(readFile("comcnf.dat"), "03001");
    expectDialogStays(d);
}

TEST_F(CommSettingsDialog, SlaveId007IsWrittenAs7AndTheMainWindowStartsAgain)
{
    Tcomport* d = open("01000");
    // Stop bits and parity keep position 0 from the opened file, so the saved text is 1, 4, 0, 0
    // and then the id. The id is written as a number, which drops its leading zeros.
    d->portbox->setCurrentIndex(1);
    d->baudratebox->setCurrentIndex(4);
    d->ID_NoText->setText(QStringLiteral("007"));
    d->save_settings->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(readFile("comcnf.dat"), "14007");
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(d->isVisible());
    // The start-up ran with the new file: slave 7 on COM2, which is not there.
    EXPECT_EQ(Controller1->linkSettings().SlaveId, 7);
    EXPECT_EQ(Controller1->linkSettings().BaudIndex, 4);
    EXPECT_EQ(Form1->StatusBar1->panelText(0), "ID:7");
    EXPECT_EQ(Form1->StatusBar2->panelText(0), "COM2");
    // A port that cannot be opened is reported in the status bar and not in a message box, as the
    // empty message list above shows.
    EXPECT_EQ(Form1->StatusBar2->panelText(1),
              QStringLiteral("Comport Error %1: no such device").arg(dir.filePath(QStringLiteral("no-port"))));
    EXPECT_FALSE(hourglassShown());
}

// The save closes the dialog and runs the start-up within one click, so checks made after the
// click cannot tell which came first. The event filter takes a snapshot at the moment the main
// window is shown.
TEST_F(CommSettingsDialog, DialogIsGoneBeforeTheStartUpAndTheMainWindowKeepsItsPlace)
{
    writeFile("comcnf.dat", linkSettingsFor(9600));
    startSimulator({.type = 4, .version = 12});
    startProgram();
    Form1->move(137, 91);
    // Read back instead of reusing 137 and 91, since a window system may put the window elsewhere
    // than asked.
    const QPoint place = Form1->pos();
    Form1->Communication1->trigger();
    Tcomport* d = Form1->ComportDialog;
    ASSERT_TRUE(d);

    // What stood on the screen when the start-up began.
    struct AtStartUp : QObject {
        Tcomport* dialog = nullptr;
        int shows = 0;
        bool dialogVisible = false;
        // Sees the main window's events before the window does. Returning false passes them on, so
        // the window still handles its own show.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                ++shows;
                dialogVisible = dialog->isVisible();
            }
            return false;
        }
    } seen;
    // Set before the filter is installed, because eventFilter() uses the pointer without a null
    // check.
    seen.dialog = d;
    Form1->installEventFilter(&seen);
    d->save_settings->click();
    Form1->removeEventFilter(&seen);

    // With no show at all, dialogVisible would still hold its initial false and the next check
    // would prove nothing.
    ASSERT_EQ(seen.shows, 1);
    EXPECT_FALSE(seen.dialogVisible);
    EXPECT_TRUE(Form1->Timer1->isActive()) << "the start-up ran to the poll";
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Form1->pos(), place);
}

// A missing choice resets the file but leaves the boxes alone. That is why the last save gives
// "241112": port 2, baud rate 4 and stop bits 1 still stand from "24125", joined by parity 1 and
// id 12 entered here.
TEST_F(CommSettingsDialog, MissingChoicePromptsAndWritesTheDefaults)
{
    Tcomport* d = open("24125");
    d->paritybitbox->setCurrentIndex(-1);
    d->save_settings->click();
    expectPrompt("Please select Parity Bit");
    EXPECT_EQ(readFile("comcnf.dat"), "03001");
    expectDialogStays(d);

    // An empty id prompts too; then a later OK with every choice writes the file.
    d->paritybitbox->setCurrentIndex(1);
    d->ID_NoText->clear();
    d->save_settings->click();
    expectPrompt("Please enter Slave ID");
    EXPECT_EQ(readFile("comcnf.dat"), "03001");
    d->ID_NoText->setText(QStringLiteral("12"));
    d->save_settings->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(readFile("comcnf.dat"), "241112");
    EXPECT_TRUE(Form1->isVisible());
}

// An id that is no number or lies outside the range leaves the file as it was, unlike a missing
// choice or an empty id, which put the defaults into it.
TEST_F(CommSettingsDialog, PastedNonNumberOrIdOutsideTheRangeWritesNothing)
{
    Tcomport* d = open("24125");
    d->ID_NoText->setText(QStringLiteral("1a")); // set by the program: no filter sees it
    d->save_settings->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "'1a' is not a valid integer value");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    dialogs.messages.clear();
    EXPECT_EQ(readFile("comcnf.dat"), "24125");
    expectDialogStays(d);

    // 0 and 248 are the nearest values outside the accepted ids; 1 and 247 are both saved by other
    // tests here.
    for (const char* id : {"248", "0", "999"}) {
        d->ID_NoText->setText(QString::fromLatin1(id));
        d->save_settings->click();
        expectPrompt("Please enter Slave ID");
        EXPECT_EQ(readFile("comcnf.dat"), "24125") << id;
        expectDialogStays(d);
    }
}

TEST_F(CommSettingsDialog, FileThatCannotBeCreatedLeavesTheDialogWithoutAPrompt)
{
    startProgram();
    // A directory of this name makes it impossible to create the file. mkdir() fails on a name
    // that exists, so the ASSERT also shows that the start-up left no comcnf.dat behind.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("comcnf.dat")));
    Form1->Communication1->trigger();
    Tcomport* d = Form1->ComportDialog;
    d->save_settings->click();
    EXPECT_TRUE(dialogs.messages.empty());
    expectDialogStays(d);
}

TEST_F(CommSettingsDialog, SaveThatFailsOnAFullDiskKeepsTheOldFile)
{
    Tcomport* d = open("24125");
    d->baudratebox->setCurrentIndex(3);
    {
        // The disk counts as full only while this object lives, so the second click, after the
        // block, has to succeed.
        const FullDisk full;
        d->save_settings->click();
    }
    // The failure path: no prompt, the dialog stays, and the old file is whole.
    EXPECT_TRUE(dialogs.messages.empty());
    expectDialogStays(d);
    EXPECT_EQ(readFile("comcnf.dat"), "24125");
    // lang.dat is listed because the start-up creates it when it is missing.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList({"comcnf.dat", "lang.dat"})) << "no temporary file is left";

    d->save_settings->click();
    EXPECT_EQ(readFile("comcnf.dat"), "23125");
    EXPECT_TRUE(Form1->isVisible());
}

TEST_F(CommSettingsDialog, LanguageThatCannotBeSavedStillChangesForThisRun)
{
    writeFile("lang.dat", "2");
    startProgram();
    {
        const FullDisk full;
        Form1->Turkish1->trigger();
    }
    // The choice takes effect in memory although its write failed: the language is 0 while the
    // file still says 2.
    EXPECT_EQ(Controller1->state().Language, 0);
    EXPECT_TRUE(Form1->Turkish1->isChecked());
    EXPECT_EQ(readFile("lang.dat"), "2");
}

TEST_F(CommSettingsDialog, SlaveIdEditDropsTypedNonDigits)
{
    Tcomport* d = open("03001");
    d->ID_NoText->clear();
    QTest::keyClicks(d->ID_NoText, QStringLiteral("1a-2 x"));
    EXPECT_EQ(d->ID_NoText->text(), "12");
    QTest::keyClick(d->ID_NoText, Qt::Key_Backspace);
    EXPECT_EQ(d->ID_NoText->text(), "1");
    QTest::keyClicks(d->ID_NoText, QStringLiteral("2345"));
    EXPECT_EQ(d->ID_NoText->text(), "123"); // three characters at most
    // Enter reaches the default button.
    QTest::keyClick(d->ID_NoText, Qt::Key_Return);
    // The four positions "0300" are unchanged and the id 123 follows them.
    EXPECT_EQ(readFile("comcnf.dat"), "0300123");
}

TEST_F(CommSettingsDialog, SlaveIdEditPassesShortcutsAndFiltersPastedText)
{
    Tcomport* d = open("03001");
    QLineEdit* id = d->ID_NoText;
    id->setText(QStringLiteral("100"));
    // The shortcut has to reach the edit. Were "100" not selected, the field would be full at
    // three characters and "200" could not be typed.
    QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(id, QStringLiteral("200"));
    EXPECT_EQ(id->text(), "200");

    QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral(" 2a4,7"));
    QTest::keyClick(id, Qt::Key_V, Qt::ControlModifier);
    // The limit of three applies to what the filter leaves: the pasted text has six characters but
    // only three digits, so it fits.
    EXPECT_EQ(id->text(), "247");
    // More than three digits, pasted, are refused whole.
    QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
    QTest::keyClick(id, Qt::Key_V, Qt::ControlModifier);
    // The paste is not cut to "123"; the selected 247 stays untouched.
    EXPECT_EQ(id->text(), "247");
    QTest::keyClick(id, Qt::Key_Return);
    EXPECT_EQ(readFile("comcnf.dat"), "0300247");
}

TEST_F(CommSettingsDialog, SlaveIdEditKeepsItsEditingKeysWithTheirDesktopTexts)
{
    // A desktop session sends these keys with a control character as text.
    Tcomport* d = open("03001");
    d->ID_NoText->setText(QStringLiteral("123"));
    d->ID_NoText->setCursorPosition(0);
    // Delete arrives with a text that is no digit. A filter that judged the text alone would
    // swallow the key.
    QTest::sendKeyEvent(QTest::Click, d->ID_NoText, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    EXPECT_EQ(d->ID_NoText->text(), "23");
    QTest::sendKeyEvent(QTest::Click, d->ID_NoText, Qt::Key_End, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, d->ID_NoText, Qt::Key_Backspace, QString(QChar(0x08)), Qt::NoModifier);
    EXPECT_EQ(d->ID_NoText->text(), "2");
}

TEST_F(CommSettingsDialog, ClosingTheDialogEndsTheProgramAndEscapeDoesNothing)
{
    Tcomport* d = open("03001");
    // Escape would hide a plain QDialog, and the main window is hidden too, so nothing would be
    // left on the screen.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());

    QPointer<Tcomport> dialog = d;
    d->close();
    // A deletion put off with deleteLater() waits for the event loop, which the test does not run,
    // so the posted deletions are sent by hand. The QPointer turns null once the dialog is
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(readFile("comcnf.dat"), "03001");
}

TEST_F(CommSettingsDialog, EachChoiceMakesANewDialog)
{
    Tcomport* first = open("03001");
    first->save_settings->click();
    ASSERT_TRUE(Form1->isVisible());
    // The raw pointer dangles after the next trigger, while a QPointer turns null and can be
    // checked.
    QPointer<Tcomport> old = first;
    Form1->Communication1->trigger();
    EXPECT_FALSE(old);
    ASSERT_TRUE(Form1->ComportDialog);
    EXPECT_TRUE(Form1->ComportDialog->isVisible());
    EXPECT_EQ(Form1->ComportDialog->ID_NoText->text(), "1");
}

TEST_F(CommSettingsDialog, ValidSaveRestartsTheLinkWithTheNewBaudRate)
{
    SimOptions options;
    options.baud = 19200;
    options.type = 6;
    options.version = 12;
    startSimulator(options);
    startProgram(); // no comcnf.dat yet: 9600 baud, nothing opened
    EXPECT_EQ(Form1->shownVariant(), -1);
    Form1->Communication1->trigger();
    Tcomport* d = Form1->ComportDialog;
    EXPECT_EQ(d->baudratebox->currentText(), "9600");
    // Position 4 is 19200, the simulator's rate. The type and version checked below come from the
    // controller, so they show that the link was opened again at the new rate.
    d->baudratebox->setCurrentIndex(4);
    d->save_settings->click();
    EXPECT_EQ(readFile("comcnf.dat"), "04001");
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Controller1->master().BaudIndex, 4);
    EXPECT_EQ(Controller1->state().DeviceType, 6);
    EXPECT_EQ(Controller1->state().DeviceVersion, 12);
    EXPECT_EQ(Form1->shownVariant(), 8); // zul50_V12
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_EQ(Form1->StatusBar2->panelText(1), "");
    EXPECT_FALSE(hourglassShown());
}

// The two titles tell whether a language was applied: "Settings" is the designed caption and
// "Setting" the English text.
TEST_F(CommSettingsDialog, NextShowingReadsTheLanguageFileOnlyWhenNotYetRead)
{
    // No file at the first showing: created, designed captions; the next showing applies it.
    Tcomport* d = open("03001");
    EXPECT_EQ(readFile("lang.dat"), "1");
    EXPECT_EQ(Form1->Setting1->title(), "Settings");
    d->save_settings->click();
    ASSERT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->Setting1->title(), "Setting");
    EXPECT_EQ(Form1->pageItem(TForm1::PidPageItem)->text(), "PID Page");
    EXPECT_EQ(Form1->windowTitle(), "ZUL Series Process Controller V25.00");
    EXPECT_TRUE(Form1->LanguageLoaded);
}

TEST_F(CommSettingsDialog, LanguageChosenFromTheMenuStandsAtTheNextShowing)
{
    writeFile("lang.dat", "2");
    writeFile("comcnf.dat", "03001");
    startProgram();
    EXPECT_EQ(Form1->File1->title(), "Datei");
    Form1->English1->trigger();
    EXPECT_EQ(readFile("lang.dat"), "1");
    // The file now disagrees with the language in memory. Were it read again, the dialog would
    // open in German and the language would be 2.
    writeFile("lang.dat", "2"); // not read again
    Form1->Communication1->trigger();
    EXPECT_EQ(Form1->ComportDialog->windowTitle(), "Settings...");
    Form1->ComportDialog->save_settings->click();
    ASSERT_TRUE(Form1->isVisible());
    EXPECT_EQ(Controller1->state().Language, 1);
    EXPECT_TRUE(Form1->English1->isChecked());
    EXPECT_FALSE(Form1->Almanca1->isChecked());
    EXPECT_EQ(Form1->File1->title(), "File");
}
