// The save dialog asks before it gives a name whose file exists, in Qt's own
// words in the program's language.
#include "GuiFixture.h"

#include "main/TForm1.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// What the overwrite question said.
struct Question {
    QString title;
    QString text;
    QStringList buttons;
};

class SaveOverwrite : public GuiTest {
protected:
    // The save dialog of the seam with Qt's own dialogs; the name is chosen
    // and accepted, and each question that follows is answered in turn
    // (Yes or No). After the answers run out the dialog is cancelled.
    QString save(const QString& name, const std::vector<QMessageBox::StandardButton>& answers)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->selectFile(name);
            std::size_t k = 0;
            do {
                // A question beyond the answers is answered No.
                const QMessageBox::StandardButton answer = k < answers.size() ? answers[k] : QMessageBox::No;
                ++k;
                QTimer::singleShot(0, [this, answer] { answerQuestion(answer); });
                static_cast<QDialog*>(dialog)->accept(); // as the Save button does
                if (!dialog->isVisible())
                    return;
            } while (k < answers.size());
            dialog->reject();
        });
        Dialogs::install(nullptr);
        const QString chosen =
            Dialogs::current().saveFileName(Form1, QStringLiteral("Text File (*.txt)"), QStringLiteral("txt"));
        Dialogs::install(&dialogs);
        return chosen;
    }
    void answerQuestion(QMessageBox::StandardButton answer)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        Question q{box->windowTitle(), box->text(), {}};
        for (const QAbstractButton* b : box->buttons())
            q.buttons << b->text();
        questions.push_back(q);
        box->button(answer)->click();
    }

    std::vector<Question> questions;
};

} // namespace

TEST_F(SaveOverwrite, AnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    writeFile("lang.dat", "2");
    startProgram();
    ASSERT_EQ(Controller1->state().Language, 2);
    const QString existing = dir.filePath(QStringLiteral("liste.txt"));
    writeFile("liste.txt", "Servicetechniker\r\n");

    // No: the dialog stays; then cancelled, no name.
    EXPECT_EQ(save(existing, {QMessageBox::No}), QString());
    ASSERT_EQ(questions.size(), 1u);
    const QString asked = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                              .arg(QStringLiteral("liste.txt"));
    EXPECT_NE(asked, QStringLiteral("liste.txt already exists.\nDo you want to replace it?")) << "not translated";
    EXPECT_EQ(questions[0].text, asked);
    EXPECT_EQ(questions[0].title, QStringLiteral("Speichern unter"));
    EXPECT_TRUE(questions[0].buttons.contains(QStringLiteral("&Ja"))) << questions[0].buttons.join('|').toStdString();
    EXPECT_TRUE(questions[0].buttons.contains(QStringLiteral("&Nein"))) << questions[0].buttons.join('|').toStdString();

    // Yes: the name is given.
    questions.clear();
    EXPECT_EQ(save(existing, {QMessageBox::Yes}), existing);
    EXPECT_EQ(questions.size(), 1u);

    // A new name asks nothing.
    questions.clear();
    const QString fresh = dir.filePath(QStringLiteral("neu.txt"));
    EXPECT_EQ(save(fresh, {}), fresh);
    EXPECT_TRUE(questions.empty());
}

TEST_F(SaveOverwrite, TheQuestionIsInEnglishAndTurkishToo)
{
    startProgram();
    const QString existing = dir.filePath(QStringLiteral("list.txt"));
    writeFile("list.txt", "Technician Parameters\r\n");
    EXPECT_EQ(save(existing, {QMessageBox::No}), QString());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, QStringLiteral("list.txt already exists.\nDo you want to replace it?"));

    Form1->Turkish1->trigger();
    questions.clear();
    EXPECT_EQ(save(existing, {QMessageBox::No}), QString());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text,
              QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                  .arg(QStringLiteral("list.txt")));
    EXPECT_NE(questions[0].text, QStringLiteral("list.txt already exists.\nDo you want to replace it?"));
}
