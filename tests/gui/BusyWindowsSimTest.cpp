// Long work against the simulated controller: the windows repaint and show
// how far it is, input made meanwhile is dropped, boxes go over the window in
// use; and a file's values kept while pages are shown.
#include "WholeSimFixture.h"

#include "main/Forms.h"
#include "main/PanelWidgets.h"
#include "main/StatusBar.h"
#include "pages/InputPage.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "platform/BusyWindows.h"
#include "rules/Registers.h"
#include "tests/support/LeftOutBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A click of the user's that the window system delivers once the program
// processes its events again: while a work is under way, or after it.
class LaterClick final : public QObject {
public:
    explicit LaterClick(QWidget* target) : target_(target) {}
    void queue() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    int delivered = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++delivered;
        QTest::mouseClick(target_, Qt::LeftButton); // as from the window system
        return true;
    }

private:
    QWidget* target_;
};

// Calls back at every event of a kind that a widget receives.
class EventProbe final : public QObject {
public:
    EventProbe(QWidget* widget, QEvent::Type type, std::function<void()> seen) : type_(type), seen_(std::move(seen))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_ && !inside_) {
            inside_ = true;
            seen_();
            inside_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
    bool inside_ = false;
};

} // namespace

// The program shown as at its start, the poll stopped, the input page open.
class BusySim : public WholeSim {
protected:
    void startShown(SimOptions options)
    {
        startTechnician(options);
        Form1->show();
        Form1->Timer1->stop();
        input_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(input_page));
        dialogs.messages.clear();
        sim->clearRequests();
    }
    QLabel* progressPanel() const
    {
        return Form1->StatusBar1->findChild<QLabel*>(QStringLiteral("Panel%1").arg(TStatusBar::ProgressPanel));
    }
};

TEST_F(BusySim, AClickMadeDuringDownloadAllIsDroppedNotReplayed)
{
    startShown(controller(16, Switching, AnalogIn));
    // The user answers Yes and clicks download all again while the writes run.
    LaterClick again(input_page->download_all);
    dialogs.answer = MsgResult::Yes;
    dialogs.onMessage = [&](const FakeDialogs::Message& m) {
        if (m.text == WriteAllQuestion && dialogs.messages.size() == 1)
            again.queue();
    };
    input_page->download_all->click();
    const std::size_t written = writes().size();
    ASSERT_GT(written, 20u);
    QTest::qWait(200);
    ASSERT_EQ(again.delivered, 1);
    // One question, one round of writes.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, WriteAllQuestion);
    EXPECT_EQ(writes().size(), written);
    EXPECT_FALSE(BusyWindows::active());

    // Outside an operation the same click is the user's: it asks again.
    dialogs.onMessage = {};
    dialogs.answer = MsgResult::No;
    again.queue();
    QTest::qWait(100);
    EXPECT_EQ(again.delivered, 2);
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(BusySim, TheMainWindowRepaintsDuringDownloadAllAndShowsHowFarItIs)
{
    startShown(controller(16, Switching, AnalogIn));
    QLabel* panel = progressPanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isHidden());
    const QRegularExpression progress(QStringLiteral("^Download (\\d+)/(\\d+)$"));
    std::vector<QString> seen;
    QString pictured;
    const QString picture = outputPath(QStringLiteral("main-window-during-download-all.png"));
    QFile::remove(picture);
    // The panel's paints while the writes run, and a picture of the main
    // window about a sixth of the way (taken as it is about to repaint).
    const EventProbe painted(panel, QEvent::Paint, [&] {
        if (BusyWindows::active())
            seen.push_back(panel->text());
    });
    const EventProbe repainting(Form1, QEvent::UpdateRequest, [&] {
        const QRegularExpressionMatch m = progress.match(panel->text());
        if (BusyWindows::active() && pictured.isEmpty() && m.hasMatch() &&
            m.captured(1).toInt() * 6 >= m.captured(2).toInt()) {
            pictured = panel->text();
            EXPECT_TRUE(Form1->grab().save(picture));
        }
    });
    dialogs.answer = MsgResult::Yes;
    input_page->download_all->click();

    ASSERT_GT(seen.size(), 10u) << "painted during the writes";
    int last = -1;
    int total = 0;
    for (const QString& text : seen) {
        const QRegularExpressionMatch m = progress.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        const int done = m.captured(1).toInt();
        EXPECT_GE(done, last) << text.toStdString();
        last = done;
        total = m.captured(2).toInt();
    }
    // Every row of every page, the general page's in its two parts.
    int rows = 0;
    for (TParameterPage* page : allPages())
        rows += int(page->Rows.size());
    EXPECT_EQ(total, rows);
    EXPECT_EQ(last, total);
    EXPECT_FALSE(pictured.isEmpty());
    EXPECT_TRUE(QFile::exists(picture)) << pictured.toStdString();
    // Once done the panel is empty and hidden again.
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(BusySim, ARangeBoxOfAHiddenPageDuringWriteAllGoesOverThePageInUse)
{
    startShown(controller(16, Switching, AnalogIn));
    input_page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(input_page));
    ASSERT_TRUE(set_page->isHidden());
    set_page->rowByKey("PSEt").edit->setText(QStringLiteral("99999"));
    dialogs.answer = MsgResult::Yes;
    input_page->download_all->click();
    const auto box = std::find_if(dialogs.messages.begin(), dialogs.messages.end(),
                                  [](const FakeDialogs::Message& m) { return m.icon == MsgIcon::Warning; });
    ASSERT_NE(box, dialogs.messages.end());
    EXPECT_EQ(box->parent, set_page);
    EXPECT_EQ(dialogParent(box->parent), input_page);
    // A shown parent keeps its box.
    EXPECT_EQ(dialogParent(input_page), input_page);
    EXPECT_EQ(dialogParent(nullptr), input_page);
}

TEST_F(BusySim, ProgressIsInTheProgramsLanguage)
{
    startShown(controller(16, Switching, AnalogIn));
    struct Case {
        int language;
        const char* pattern;
    };
    const Case cases[] = {
        {0, "^Okunuyor \\d+/\\d+$"},
        {1, "^Upload \\d+/\\d+$"},
        {2, "^Auslesen \\d+/\\d+$"},
    };
    for (const Case& c : cases) {
        Controller1->setLanguage(c.language);
        const QRegularExpression progress(QString::fromUtf8(c.pattern));
        QLabel* panel = progressPanel();
        int matched = 0;
        const EventProbe probe(panel, QEvent::Paint, [&] { matched += progress.match(panel->text()).hasMatch(); });
        dialogs.answer = MsgResult::Yes;
        input_page->upload_all->click();
        EXPECT_GT(matched, 0) << c.language;
    }
}

TEST_F(WholeSim, ValuesOfAnOpenedFileAreShownAndWrittenAfterAnotherPageIsShown)
{
    startTechnician(controller(16, Switching, AnalogIn));
    oneDecimalAndSetValue300();
    readAll();
    save("list.txt");
    const QStringList saved = fileLines("list.txt");
    ASSERT_EQ(valueOf(saved, QStringLiteral("PSEt")).value_or(QString()).trimmed(), QStringLiteral("30.0"));
    // A set value, a PID term and a choice from a list of the language differ in the file.
    QStringList lines = withValue(saved, QStringLiteral("PSEt"), QStringLiteral("77.7"));
    lines = withValue(lines, QStringLiteral("P-HT"), QStringLiteral("12.5"));
    QComboBox* rssl = set_page->rowByKey("RSSL").box;
    const int choice = (rssl->currentIndex() + 1) % rssl->count();
    const QString english = rssl->itemText(0);
    lines = withValue(lines, QStringLiteral("RSSL"), QString::number(choice));
    writeLines("file.txt", lines);
    open("file.txt");
    takeLeftOutBox(dialogs); // the other modules' rows
    ASSERT_TRUE(dialogs.messages.empty());
    sim->clearRequests();

    // The language changes meanwhile; every page is shown and closed.
    Controller1->setLanguage(2);
    for (TParameterPage* page : allPages()) {
        page->show();
        page->close();
    }
    EXPECT_TRUE(reads().empty()) << "no page read the controller";
    EXPECT_EQ(set_page->rowByKey("PSEt").edit->text(), QStringLiteral("77.7"));
    EXPECT_EQ(pid_page->rowByKey("P-HT").edit->text(), QStringLiteral("12.5"));
    EXPECT_EQ(rssl->currentIndex(), choice);
    EXPECT_NE(rssl->itemText(0), english) << "the list in German";
    EXPECT_TRUE(set_page->rowByKey("PSEt").write->isEnabled());

    writeAll();
    EXPECT_EQ(sim->holding(Holding::PSEt), 777);
    EXPECT_EQ(sim->holding(Holding::P_HT), 125);
    EXPECT_EQ(sim->holding(Holding::RSSL), choice);

    // Written: the next show reads again.
    sim->clearRequests();
    set_page->show();
    set_page->close();
    EXPECT_FALSE(reads().empty());
}

TEST_F(WholeSim, AWriteOrReadOfThePageOrANewOpenEndsTheKeptValues)
{
    startTechnician(controller(16, Switching, AnalogIn));
    oneDecimalAndSetValue300();
    readAll();
    save("list.txt");
    writeLines("file.txt", withValue(fileLines("list.txt"), QStringLiteral("PSEt"), QStringLiteral("77.7")));
    struct Case {
        const char* name;
        std::function<void()> end;
        bool ends;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a row's write", [] { set_page->rowByKey("PSEt").write->click(); }, false},
        {"download current", [] { set_page->download_current->click(); }, true},
        {"upload current", [] { set_page->upload_current->click(); }, true},
        {"write all", [&] { writeAll(); }, true},
        {"upload all", [&] { readAll(); }, true},
        {"write all answered No",
         [&] {
             dialogs.answer = MsgResult::No;
             Whole->WriteAllPagesToDevice(input_page);
             dialogs.messages.clear();
         },
         false},
        {"a cancelled open",
         [&] {
             dialogs.fileName.clear();
             Whole->OpenParameterFile(input_page);
         },
         true},
    };
    for (const Case& c : cases) {
        open("file.txt");
        takeLeftOutBox(dialogs); // the other modules' rows
        ASSERT_TRUE(dialogs.messages.empty()) << c.name;
        ASSERT_EQ(set_page->rowByKey("PSEt").edit->text(), QStringLiteral("77.7")) << c.name;
        c.end();
        sim->setHolding(Holding::PSEt, 300);
        sim->clearRequests();
        set_page->showOnlySheet(set_page->sheetIndex(QStringLiteral("set")));
        set_page->show();
        set_page->close();
        EXPECT_EQ(!reads().empty(), c.ends) << c.name;
        EXPECT_EQ(set_page->rowByKey("PSEt").edit->text(), c.ends ? QStringLiteral("30.0") : QStringLiteral("77.7"))
            << c.name;
        readAll();
    }
}

TEST_F(WholeSim, TheSetPagesOwnOpenKeepsItsValuesTooUntilItsWrite)
{
    startTechnician(controller(16, Switching, None));
    loginAsOperator();
    save("op.txt");
    writeLines("op2.txt", withValue(fileLines("op.txt"), QStringLiteral("PSEt"), QStringLiteral("55")));
    dialogs.fileName = path("op2.txt");
    set_page->SpeedButton2Click();
    takeLeftOutBox(dialogs); // the alarm rows this controller hides
    ASSERT_TRUE(dialogs.messages.empty());
    sim->clearRequests();
    set_page->show();
    set_page->close();
    EXPECT_TRUE(reads().empty());
    EXPECT_EQ(set_page->rowByKey("PSEt").edit->text(), QStringLiteral("55"));
    set_page->download_allClick(); // the operator's: this page only
    EXPECT_EQ(sim->holding(Holding::PSEt), 55);
    sim->clearRequests();
    set_page->show();
    set_page->close();
    EXPECT_FALSE(reads().empty());
}

TEST_F(BusySim, TheWindowsTurnDuringTheStartUpAndTheInputMadeMeanwhileIsDropped)
{
    startShown(controller(16, Switching, AnalogIn));
    input_page->close();
    Form1->Timer1->stop();
    // A key picture of the shown front panel that asks for the login.
    KeyPicture* login = nullptr;
    for (KeyPicture* key : Form1->findChildren<KeyPicture*>()) {
        Form1->LoginRequest = 0;
        if (key->isVisible())
            QTest::mouseClick(key, Qt::LeftButton);
        if (Form1->LoginRequest) {
            login = key;
            break;
        }
    }
    ASSERT_TRUE(login);
    Form1->LoginRequest = 0;
    setDefaultCursor();

    // The click waits in the queue when the start-up begins.
    LaterClick click(login);
    click.queue();
    sim->clearRequests();
    Form1->FormShow();
    EXPECT_GT(reads().size(), 5u);
    EXPECT_EQ(click.delivered, 1) << "the windows' events were served during the start-up";
    QTest::qWait(50);
    EXPECT_EQ(Form1->LoginRequest, 0) << "the click was dropped";
    EXPECT_FALSE(BusyWindows::active());
}
