// Qt's own dialogs in the program's language.
#include "GuiFixture.h"

#include "main/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// What a dialog that the program shows says, with its picture.
struct Shown {
    QString title;
    QStringList buttons;
    QStringList labels;
    QImage picture;
};

// Runs `show` with Qt's own dialogs; the first modal dialog is taken in and
// cancelled.
Shown showQtDialog(FakeDialogs& fake, const std::function<void()>& show)
{
    // Stays empty if no modal dialog comes up, so a caller can tell that case by the null picture.
    Shown shown;
    // Queued before show() is called, because show() blocks in the dialog's own event loop; the
    // zero timer fires inside that loop, while the dialog is the active modal widget.
    QTimer::singleShot(0, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        shown.title = dialog->windowTitle();
        // findChildren() also returns nested and hidden buttons, so only what the user could see
        // is kept.
        for (const QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible())
                shown.buttons << b->text();
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            if (l->isVisible())
                shown.labels << l->text();
        shown.picture = dialog->grab().toImage();
        // Ends the modal loop, which lets show() return. It comes last, since texts and picture
        // are taken from the open dialog.
        static_cast<QDialog*>(dialog)->reject();
    });
    Dialogs::install(nullptr);
    show();
    // Put back before returning, so that later dialogs of the test land in the fake again.
    Dialogs::install(&fake);
    return shown;
}

// Needs Form1 as the parent, so the program must have been started. The dialog is cancelled, and
// its result is dropped.
Shown saveDialog(FakeDialogs& fake)
{
    return showQtDialog(fake, [] {
        Dialogs::current().saveFileName(Form1, QStringLiteral("Text File (*.txt)"), QStringLiteral("txt"));
    });
}

} // namespace

class QtTranslations : public GuiTest {};

TEST_F(QtTranslations, GermanFileDialogAndQuestionButtonsAndEnglishAgainFromTheMenu)
{
    // Written before the start, so that the program comes up in German without a menu choice; the
    // ASSERT on Language stops the test if the file was not taken.
    writeFile("lang.dat", "2");
    startProgram();
    ASSERT_EQ(Controller1->state().Language, 2);

    const Shown german = saveDialog(dialogs);
    ASSERT_FALSE(german.picture.isNull()) << "no file dialog was shown";
    EXPECT_TRUE(german.picture.save(outputPath(QStringLiteral("save-dialog-de.png"))));
    EXPECT_EQ(german.title, QStringLiteral("Speichern unter"));
    // A button's mnemonic is Qt's to place ("S&peichern" or none).
    const QString buttons = german.buttons.join('|').remove(QLatin1Char('&'));
    // Whole labels are compared, not parts of the joined text: "S&peichern|Abbrechen" loses its
    // ampersand and splits into "Speichern" and "Abbrechen".
    EXPECT_TRUE(buttons.split('|').contains(QStringLiteral("Speichern"))) << buttons.toStdString();
    EXPECT_TRUE(buttons.split('|').contains(QStringLiteral("Abbrechen"))) << buttons.toStdString();
    EXPECT_TRUE(german.labels.contains(QStringLiteral("Suchen in:"))) << german.labels.join('|').toStdString();
    // Asks the installed translators directly, so no print dialog has to open.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));

    const Shown question = showQtDialog(dialogs, [] { askWarningYesNo(Form1, QStringLiteral("?")); });
    EXPECT_EQ(question.buttons, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein")}));

    // A language chosen from the menu changes Qt's texts too.
    Form1->English1->trigger();
    const Shown english = saveDialog(dialogs);
    EXPECT_EQ(english.title, QStringLiteral("Save As"));
    EXPECT_TRUE(english.labels.contains(QStringLiteral("Look in:"))) << english.labels.join('|').toStdString();
    Form1->Turkish1->trigger();
    // The same source text is looked up after each switch, which shows that the new language
    // replaces the one before, also on the way back to German.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Arama konumu:"));
    Form1->Almanca1->trigger();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
}

TEST_F(QtTranslations, EnglishWithoutALanguageFileAndNoneLeftWhenTheProgramEnds)
{
    startProgram();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    // German is switched on first; otherwise the last check would pass even if no translation had
    // ever been installed.
    Form1->Almanca1->trigger();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    destroyForms();
    // translate() returns the source text when no translator knows it, so English here means that
    // the German texts went with the forms.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}
