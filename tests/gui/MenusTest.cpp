#include "GuiFixture.h"

#include "main/HelpViewer.h"
#include "main/MainTexts.h"
#include "main/TForm1.h"

#include <QAction>
#include <QMenu>
#include <QTextBrowser>
#include <QTimer>

namespace {

class Menus : public GuiTest {};

QAction* languageItem(int language)
{
    return language == 0 ? Form1->Turkish1 : language == 2 ? Form1->Almanca1 : Form1->English1;
}

} // namespace

TEST_F(Menus, GermanChangesMenuAndCaptionAtOnceAndIsKeptForTheNextStart)
{
    startProgram(); // no comcnf.dat: the start-up ends after the language
    EXPECT_EQ(readFile("lang.dat"), "1");
    EXPECT_EQ(Form1->windowTitle(), "ZUL Series Process Controller V25");
    EXPECT_EQ(Form1->Setting1->title(), "Settings");

    Form1->Almanca1->trigger();
    EXPECT_EQ(Form1->Language, 2);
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
    EXPECT_EQ(Form1->Language, 2);
    EXPECT_TRUE(Form1->Almanca1->isChecked());
    EXPECT_FALSE(Form1->English1->isChecked());
    EXPECT_EQ(Form1->windowTitle(), "ZUL-Serie Prozessregler V25.00");
    EXPECT_EQ(Form1->File1->title(), "Datei");
}

TEST_F(Menus, ChoosingTheCheckedLanguageAgainWritesNothing)
{
    startProgram();
    for (const int language : {1, 0}) {
        QFile::remove(QStringLiteral("lang.dat"));
        const QString caption = Form1->windowTitle();
        languageItem(language)->trigger();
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
        EXPECT_EQ(Form1->Language, language);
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
    EXPECT_EQ(Form1->Language, 0);
    EXPECT_EQ(Form1->Parameters1->title(), "Parametreler");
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
    const Case cases[] = {
        {2, "ZUL Prozess Regler V25/ZUL PROZESS REGLER.HLP", "ZUL Prozess Regler V25 - Inhalt"},
        {0, "ZUL Serisi Proses Kontrolör V25/ZUL SERISI PROSES KONTROLÖR.HLP",
         "ZUL Serisi Proses Kontrolör V25 - İçindekiler"},
        {1, "ZUL Series Process Controller V25/ZUL SERIES PROCESS CONTROLLER.HLP",
         "ZUL Series Process Controller V25 - Contents"},
    };
    for (const Case& c : cases) {
        languageItem(c.language)->trigger();
        Form1->AboutSW1->trigger();
        ASSERT_TRUE(Form1->HelpViewer);
        EXPECT_TRUE(Form1->HelpFile.endsWith(QStringLiteral("/") + QString::fromUtf8(c.file))) << c.file;
        EXPECT_TRUE(Form1->HelpViewer->isVisible());
        EXPECT_EQ(Form1->HelpViewer->source().toLocalFile(), Form1->HelpFile);
        EXPECT_EQ(Form1->HelpViewer->documentTitle(), QString::fromUtf8(c.title));
        EXPECT_FALSE(Form1->HelpViewer->toPlainText().contains(QStringLiteral("<dt>"))) << "read as HTML";
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Menus, NoCheckedLanguageKeepsTheHelpFile)
{
    startProgram();
    Form1->AboutSW1->trigger();
    const QString english = Form1->HelpFile;
    Form1->English1->setChecked(false);
    Form1->HelpViewer->hide();
    Form1->AboutSW1->trigger();
    EXPECT_EQ(Form1->HelpFile, english);
    EXPECT_TRUE(Form1->HelpViewer->isVisible());
}

TEST_F(Menus, MissingHelpFileIsReportedByTheViewer)
{
    THelpViewer viewer;
    const QString missing = dir.filePath(QStringLiteral("ZUL Prozess Regler V25/ZUL PROZESS REGLER.HLP"));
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
    setDefaultCursor();
    QAction* item = Form1->pageItem(TForm1::Io2PageItem);
    item->trigger();
    EXPECT_EQ(Form1->PageRequest[TForm1::Io2PageItem], 0) << "disabled before a login";
    item->setEnabled(true);
    item->trigger();
    EXPECT_TRUE(hourglassShown());
    for (int i = 0; i < TForm1::PageItems; ++i)
        EXPECT_EQ(Form1->PageRequest[std::size_t(i)], i == TForm1::Io2PageItem ? 1 : 0) << i;
    EXPECT_FALSE(Form1->Timer1->isActive());
}
