// Read all, write all, and the parameter file's save, open and print, against
// the simulated controller, with the dialogs answered by the test.
#include "WholeSimFixture.h"

#include "main/Forms.h"
#include "pages/GennPage.h"
#include "pages/InputPage.h"
#include "pages/Io1Page.h"
#include "pages/Io2Page.h"
#include "pages/Io3Page.h"
#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "paramset/ListFile.h"
#include "paramset/ParameterImage.h"
#include "rules/Registers.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LeftOutBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The answer stays No for the whole test, so none of the calls may get further than its question.
// The four cases reach the same two questions from different pages, once or twice each.
TEST_F(WholeSim, NoToEitherQuestionSendsNothing)
{
    startTechnician(controller(16, Switching, None));
    dialogs.answer = MsgResult::No;
    // The button is held as a pointer to member, so one table can name upload_all on one page and
    // download_all on another; the loop applies it to the page of the same case.
    struct Case {
        TParameterPage* page;
        QToolButton* TParameterPage::*button;
        QString question;
    };
    // clang-format off
    const Case cases[] = {
        {pid_page, &TParameterPage::upload_all, ReadAllQuestion},
        {genn_page, &TParameterPage::download_all, WriteAllQuestion},
        {input_page, &TParameterPage::upload_all, ReadAllQuestion},
        {set_page, &TParameterPage::download_all, WriteAllQuestion},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Emptied for each case, since the count of one below must belong to this click alone.
        dialogs.messages.clear();
        (c.page->*c.button)->click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << pageName(c.page);
        const FakeDialogs::Message& m = dialogs.messages[0];
        EXPECT_EQ(m.title, QStringLiteral("Warning"));
        EXPECT_EQ(m.text, c.question);
        EXPECT_EQ(m.icon, MsgIcon::None);
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    }
    // The request log has not been cleared since the start, so this one check covers all four
    // clicks.
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_FALSE(hourglassShown());

    // The questions follow the language.
    Controller1->setLanguage(2);
    // The last case's message is still in the list. The write is called before the read, which
    // makes message 0 the write question and message 1 the read question. The answer is still No.
    dialogs.messages.clear();
    Whole->WriteAllPagesToDevice(input_page);
    Whole->ReadAllPagesFromDevice(input_page);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              QString::fromUtf8("Alle Einstellungen / Parameter werden zum Gerät übertragen. Weiter ?"));
    EXPECT_EQ(dialogs.messages[1].text,
              QString::fromUtf8("Alle Einstellungen / Parameter werden vom Gerät ausgelesen. Weiter ?"));
    EXPECT_TRUE(sim->requests().empty());
}

// A save and a print both read the parameter image first. When the first block goes unanswered,
// neither may ask for the next block, change the image, or leave a file behind.
TEST_F(WholeSim, DeadLinkImageReadSendsOneRequestAndSaveAndPrintRefuse)
{
    startTechnician(controller(16, Switching, None));
    writeFile("old.txt", "old\r\n");
    // A recognisable filling: if a failed read stored or cleared even one word, the comparison
    // with the copy would show it.
    Whole->ParameterImage.fill(7);
    const ParameterImage before = Whole->ParameterImage;
    // The fault is given no count and must still hold for the print further down, which has to
    // fail in the same way.
    sim->addFault({.kind = SimFaultKind::Silent});

    save("old.txt");
    const std::vector<SimRequest> requests = sim->requests();
    ASSERT_EQ(requests.size(), 1u);
    // A Modbus read request: slave 1, function 3, start register 0 as two bytes, then 84 registers
    // as two bytes. Only these six bytes are compared, so whatever follows them in the request
    // does not matter.
    const std::vector<std::uint8_t> first = {1, 3, 0, 0, 0, 84};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), requests[0].bytes.begin()));
    EXPECT_EQ(Whole->ParameterImage, before);
    // The old content survives because the read fails before the save replaces anything.
    EXPECT_EQ(readFile("old.txt"), QByteArray("old\r\n"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.messages[0].text, UnreadText);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(hourglassShown());

    sim->clearRequests();
    dialogs.messages.clear();
    // A printer is chosen, so the print gets past its dialog and it is the failed read that stops
    // it. The PDF must then not exist at all, not even as an empty file.
    dialogs.printerChosen = true;
    dialogs.pdfFile = path("list.pdf");
    Whole->PrintParameterList(input_page);
    EXPECT_EQ(sim->requests().size(), 1u);
    EXPECT_FALSE(QFile::exists(dialogs.pdfFile));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, UnreadText);
    EXPECT_FALSE(hourglassShown());
}

// A partly failed read keeps what did arrive: the image is then a mixture of new words from the
// answered blocks and old words from the failed one. The save must therefore refuse on the read's
// result and not on whether the image changed.
TEST_F(WholeSim, OnlyTheThirdImageReadFailingKeepsItsWordsAndTheSaveRefuses)
{
    // The third request from the arming goes unanswered: the fault comes as
    // the second is logged, before the simulator takes the next one.
    static std::atomic<int> counted; // outlives the simulator's last call
    // Below zero the counter is not armed, so the requests of the start and of the first image
    // read pass without being counted. It is set here because a static keeps its value when the
    // test is repeated in the same process.
    counted = -1;
    // Called for each request. Once armed at 0, the first request makes it 1 and the second makes
    // it 2, which adds one silent fault that falls on the third. Later requests go on counting
    // past 2 and add nothing.
    startTechnician(controller(16, Switching, None), [this](const SimRequest&) {
        if (counted >= 0 && ++counted == 2)
            sim->addFault({.kind = SimFaultKind::Silent, .count = 1});
    });
    // A complete read first, so the words of the third block have a known earlier value to be
    // compared with.
    ASSERT_TRUE(Whole->ReadParameterImage());
    const ParameterImage earlier = Whole->ParameterImage;
    // One changed register in each block tells new words from old ones. After the save the image
    // must hold 111 and 222, but at 172 still the earlier value and not 333.
    sim->setHolding(1, 111);   // first block
    sim->setHolding(100, 222); // second block
    sim->setHolding(172, 333); // third block
    sim->clearRequests();
    writeFile("old.txt", "old\r\n");
    counted = 0;
    save("old.txt");

    const std::vector<SimRequest> requests = sim->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].outcome, SimOutcome::Silenced);
    const ParameterImage& image = Whole->ParameterImage;
    EXPECT_EQ(image[1], 111);
    EXPECT_EQ(image[100], 222);
    // The split lies at 169: registers 0 to 168 came with the two answered requests and must equal
    // the controller, the rest must equal the earlier image.
    for (int a = 0; a < 169; ++a)
        EXPECT_EQ(image[std::size_t(a)], sim->holding(a)) << a;
    for (int a = 169; a < ParameterRegisterCount; ++a)
        EXPECT_EQ(image[std::size_t(a)], earlier[std::size_t(a)]) << a;
    EXPECT_EQ(readFile("old.txt"), QByteArray("old\r\n"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, UnreadText);
    EXPECT_FALSE(hourglassShown());
}

// The list has to come from a new read of the controller, neither from the lines shown before nor
// from the editors.
TEST_F(WholeSim, SaveWritesTheListReadAfreshOverAnOldFile)
{
    startTechnician(controller(16, Switching, None));
    writeFile("list.txt", "old\r\n");
    set_page->setListLines({QStringLiteral("stale")});
    // Changed in the controller alone, with no page read afterwards, so 321 can reach the file
    // only through the save's own read.
    sim->setHolding(0, 321); // PSEt
    save("list.txt");
    EXPECT_TRUE(dialogs.messages.empty()); // no question before replacing
    EXPECT_EQ(dialogs.filter, QStringLiteral("Text File (*.txt)"));
    EXPECT_EQ(dialogs.defaultSuffix, QStringLiteral("txt"));
    const QStringList lines = set_page->listLines();
    ASSERT_GT(lines.size(), 100);
    EXPECT_EQ(lines[0], QStringLiteral("Technician Parameters"));
    // A missing key gives an empty text here, so the check fails with a message and no empty
    // optional is dereferenced. The blanks around the value are not part of what is compared.
    EXPECT_EQ(valueOf(lines, QStringLiteral("PSEt")).value_or(QString()).trimmed(), QStringLiteral("321"));
    // The file must hold exactly the bytes that the encoder makes of the lines shown on the set
    // page, so the two cannot drift apart.
    EXPECT_EQ(readFile("list.txt"), encodeListFile(lines).value());
    EXPECT_FALSE(hourglassShown());
    // Nothing but the file: the save's own temporary is gone.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("list.txt*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("list.txt")});
}

TEST_F(WholeSim, SaveThatCannotWriteShowsTheErrorAndKeepsTheOldFile)
{
    startTechnician(controller(16, Switching, None));
    writeFile("list.txt", "old\r\n");
    {
        // Lives for this one save: the block ends it before the checks, and before the second half
        // of the test, which needs to create a folder.
        const FullDisk full;
        save("list.txt");
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("list.txt")));
    EXPECT_EQ(readFile("list.txt"), QByteArray("old\r\n"));
    EXPECT_FALSE(hourglassShown());
    // The pattern also matches hidden files and names with something added after list.txt, so a
    // temporary left behind by the failed save would appear as a second entry.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("list.txt*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("list.txt")});

    // A name that is a folder.
    dialogs.messages.clear();
    // Here the target exists but cannot be replaced by a file. The folder must still be a folder
    // afterwards.
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
    save("folder.txt");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(QFileInfo(path("folder.txt")).isDir());
    EXPECT_FALSE(hourglassShown());
}

// The system calls in this test take names relative to the working directory, while path() names
// files in the test's own folder. The checks hold only if both are the same folder.
TEST_F(WholeSim, SaveFollowsALinkToAFileAndRefusesADeviceBeforeReading)
{
    startTechnician(controller(16, Switching, None));
    // A link to a list elsewhere: the list it leads to is replaced, the link stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lists")));
    writeFile("lists/real.txt", "old\r\n");
    ASSERT_EQ(::symlink("lists/real.txt", "link.txt"), 0);
    save("link.txt");
    EXPECT_TRUE(dialogs.messages.empty());
    // A save that put a new file in the place of the name it was given would turn the link into a
    // plain file and leave the real list old; this check and the next one catch both halves.
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(readFile("lists/real.txt"), encodeListFile(set_page->listLines()).value());

    // A link to a device node, a pipe, a link that leads nowhere: the error box,
    // nothing read from the controller and nothing written.
    const bool device = ::mknod("zero", S_IFCHR | 0666, makedev(1, 5)) == 0;
    // A symbolic link can be made whether or not its target exists, so this succeeds even when
    // mknod was refused. The loop then has to skip the name, since it would only be another link
    // that leads nowhere.
    ASSERT_EQ(::symlink("zero", "device.txt"), 0);
    // Opening a pipe for writing normally waits for a reader, so a save that simply opened this
    // one would hang the test. The refusal has to come from looking at the kind of file first.
    ASSERT_EQ(::mkfifo("pipe.txt", 0666), 0);
    ASSERT_EQ(::symlink("nowhere.txt", "dangling.txt"), 0);
    for (const char* name : {"device.txt", "pipe.txt", "dangling.txt"}) {
        if (!device && std::string(name) == "device.txt")
            continue;
        dialogs.messages.clear();
        // Cleared for each name, so the check for no requests shows that the refusal came before
        // the controller was asked, and not after a read.
        sim->clearRequests();
        save(name);
        ASSERT_EQ(dialogs.messages.size(), 1u) << name;
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error) << name;
        // The message names the path the user chose, not the target a link leads to.
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(path(name))))
            << name;
        EXPECT_TRUE(sim->requests().empty()) << name;
        EXPECT_FALSE(hourglassShown()) << name;
    }
    struct stat node {};
    if (device) {
        // lstat looks at the entry itself. If a save had replaced the node or the pipe, a regular
        // file would stand here under the same name.
        ASSERT_EQ(::lstat("zero", &node), 0);
        EXPECT_TRUE(S_ISCHR(node.st_mode));
    }
    ASSERT_EQ(::lstat("pipe.txt", &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fileExists("nowhere.txt"));
    // Placed last, so the pipe, the dangling link and the ordinary link are checked before the
    // test is reported as skipped.
    if (!device)
        GTEST_SKIP() << "mknod is not allowed here: the device node was not tried";
}

// The marker line "kept" tells the outcomes apart: a cancelled save or print leaves the list
// alone, while a cancelled open or a missing file empties it. The editors and the controller stay
// untouched in all of them.
TEST_F(WholeSim, CancelledOrMissingChangesNothing)
{
    startTechnician(controller(16, Switching, None));
    readAll();
    const std::vector<QString> editors = editorState();

    dialogs.fileName.clear();
    set_page->setListLines({QStringLiteral("kept")});
    Whole->SaveParameterFile(input_page);
    EXPECT_EQ(dialogs.fileDialogs, 1);
    EXPECT_FALSE(dialogs.hourglassAtDialog);
    EXPECT_EQ(set_page->listLines(), QStringList{QStringLiteral("kept")});

    dialogs.printerChosen = false;
    dialogs.pdfFile = path("list.pdf");
    Whole->PrintParameterList(input_page);
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_TRUE(dialogs.hourglassAtDialog); // set before the print dialog, taken back on cancel
    EXPECT_FALSE(QFile::exists(dialogs.pdfFile));
    EXPECT_EQ(set_page->listLines(), QStringList{QStringLiteral("kept")});

    EXPECT_TRUE(sim->requests().empty());
    EXPECT_FALSE(hourglassShown());

    // A cancelled open and an open of a missing file empty the list, and
    // say nothing.
    Whole->OpenParameterFile(input_page);
    EXPECT_EQ(dialogs.filter, QStringLiteral("Text File (*.txt)"));
    EXPECT_EQ(dialogs.defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(set_page->listLines().isEmpty());
    // Filled again, because the cancelled open has just emptied the list and the missing file must
    // be seen to empty it by itself.
    set_page->setListLines({QStringLiteral("kept")});
    open("missing.txt");
    EXPECT_TRUE(set_page->listLines().isEmpty());

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(editorState(), editors);
}

// The same operator file meets two opens: the general one refuses its header, the set page's own
// open takes it. Neither writes to the controller.
TEST_F(WholeSim, OperatorFileIsRefusedHereAndOpenedByTheSetPage)
{
    startTechnician(controller(16, Switching, None));
    loginAsOperator();
    // Set in the controller after the login, so that 321 shows the saved value was read by the
    // save.
    sim->setHolding(0, 321);
    save("op.txt");
    ASSERT_TRUE(dialogs.messages.empty());
    const QStringList lines = fileLines("op.txt");
    EXPECT_EQ(lines.size(), 90);
    EXPECT_EQ(lines.value(0), QStringLiteral("Operator Parameters"));

    // Differs from both the controller and the file. It must still stand after the refused open
    // and be replaced by 321 after the accepted one.
    set_page->row(SetPageRules::PSEt).edit->setText(QStringLiteral("7"));
    const std::vector<QString> editors = editorState();
    open("op.txt");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Wrong File"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    // A refused file is still shown in the list, although none of its values reaches an editor.
    // The two checks together fix this difference.
    EXPECT_EQ(set_page->listLines(), lines);
    EXPECT_EQ(editorState(), editors);

    dialogs.messages.clear();
    set_page->SpeedButton2Click();
    takeLeftOutBox(dialogs); // the alarm rows this controller hides
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text().trimmed(), QStringLiteral("321"));
    EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), valueOf(lines, QStringLiteral("PSEt")));
    EXPECT_TRUE(writes().empty());
}

// An edit that the open left empty must be passed over by the page writes, while its own button
// must refuse it with a message. The test follows the same 26 rows through all three writes.
TEST_F(WholeSim, OperatorFileWithoutTheRampLinesShowsNoBoxAndSendsNothingForItsEmptyEdits)
{
    startTechnician(controller(16, Switching, None));
    loginAsOperator();
    save("op.txt");
    QStringList ramp = {QStringLiteral("STRA"), QStringLiteral("RSTO")};
    for (int n = 1; n <= 8; ++n)
        for (const char* key : {"PU-%1", "TR-%1", "TS-%1"})
            ramp << QString::fromLatin1(key).arg(n);
    // Two keys by name and three for each of eight steps: 2 + 8 * 3 = 26. The same number is
    // expected further down as the count of empty edits.
    ASSERT_EQ(ramp.size(), 26);
    // PSEt gets a value that has to arrive in the controller, so the write cannot pass the test by
    // sending nothing at all.
    writeLines("noramp.txt",
               withValue(withoutKeys(fileLines("op.txt"), ramp), QStringLiteral("PSEt"), QStringLiteral("55")));
    dialogs.fileName = path("noramp.txt");
    set_page->SpeedButton2Click();
    // The lines left out of the file are not in it, so the box does not name them.
    const QString box = takeLeftOutBox(dialogs);
    for (const QString& key : ramp)
        EXPECT_FALSE(box.contains(key)) << key.toStdString();
    ASSERT_TRUE(dialogs.messages.empty());
    int empty = 0;
    // Rows with a combo have no edit and are not counted. Each true adds one, so the sum is the
    // number of emptied edits on the page.
    for (const ParameterRow& row : set_page->Rows)
        empty += row.edit && row.edit->text().isEmpty();
    EXPECT_EQ(empty, 26);

    using namespace SetPageRules;
    // Counts the writes to registers of the emptied rows: STRA and the one after it, and the 24
    // from PU_1 on, again 26 in all. It reads the current log, so the result covers what was sent
    // since the last clearing.
    const auto sentForTheEmptyRows = [&] {
        const std::vector<int> regs = writtenRegisters();
        return std::count_if(regs.begin(), regs.end(), [](int r) {
            return r == Holding::STRA || r == Holding::STRA + 1 || (r >= Holding::PU_1 && r <= Holding::PU_1 + 23);
        });
    };
    sim->clearRequests();
    set_page->download_allClick(); // at operator level: the set page's own write
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(sentForTheEmptyRows(), 0);
    EXPECT_EQ(sim->holding(Holding::PSEt), 55);
    const std::vector<int> regs = writtenRegisters();
    EXPECT_EQ(std::count(regs.begin(), regs.end(), Holding::RSTY), 1); // the combo kept its selection

    sim->clearRequests();
    set_page->PageControl1->setCurrentIndex(RampTab);
    set_page->download_currentClick();
    EXPECT_TRUE(dialogs.messages.empty());
    // Of the whole ramp tab the combo's register is the one left with something to send, so the
    // list must be exactly this one entry.
    EXPECT_EQ(writtenRegisters(), std::vector<int>{Holding::RSTY});

    // The row's own button refuses its empty edit with the register's message.
    set_page->row(PU_1).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("1.target SV must be between SU-L-SU-u"));
    // The log still starts at the tab's write, so neither that write nor the button's click has
    // sent an empty row.
    EXPECT_EQ(sentForTheEmptyRows(), 0);
}

// The first line decides whether a file is loaded, and it is compared exactly: blanks, case and
// length count. Each refused header stands on an otherwise good file, so nothing else can be the
// cause.
TEST_F(WholeSim, OpenTakesOnlyATechnicianHeaderWholeAndExact)
{
    startTechnician(controller(16, Switching, None));
    readAll();
    save("good.txt");
    const QStringList good = fileLines("good.txt");
    ASSERT_EQ(good.value(0), QStringLiteral("Technician Parameters"));
    const std::vector<QString> editors = editorState();

    struct Case {
        const char* what;
        QByteArray header; // replaces the first line; empty bytes: an empty file
    };
    // clang-format off
    const Case refused[] = {
        {"trailing blank", "Technician Parameters "},
        {"wrong case", "technician parameters"},
        {"one character short", "Technician Parameter"},
        {"leading blank", " Technician Parameters"},
        {"operator header", "Operator Parameters"},
        {"empty first line", ""},
        {"empty file", QByteArray()},
    };
    // clang-format on
    for (const Case& c : refused) {
        dialogs.messages.clear();
        QByteArray bytes;
        // The empty string literal makes a byte array that is empty but not null, while the
        // default one is null. This separates a file with an empty first line from a file with no
        // bytes.
        if (!c.header.isNull()) {
            QStringList lines = good;
            lines[0] = QString::fromLatin1(c.header);
            // The value 99 differs from what the pages hold, so a file loaded in spite of its
            // header would change the editors.
            bytes = encodeListFile(withValue(lines, QStringLiteral("PSEt"), QStringLiteral("99"))).value();
        }
        writeFile("bad.txt", bytes);
        open("bad.txt");
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Wrong File")) << c.what;
        EXPECT_EQ(editorState(), editors) << c.what;
        EXPECT_EQ(set_page->listLines(), decodeListFile(bytes).value()) << c.what;
    }

    // The three technician headers, whatever the language.
    Controller1->setLanguage(1);
    for (const char* header : {"Teknisyen Parametreleri", "Technician Parameters", "Servicetechniker"}) {
        dialogs.messages.clear();
        QStringList lines = withValue(good, QStringLiteral("PSEt"), QStringLiteral("99"));
        lines[0] = QString::fromUtf8(header);
        writeLines("other.txt", lines);
        // Emptied each time, or the 99 loaded with one header would make the next header pass
        // without loading anything.
        set_page->row(SetPageRules::PSEt).edit->clear();
        open("other.txt");
        // The box about entries left out is normal after a good open. It is taken out of the
        // messages first, so the check after it finds only unexpected ones.
        takeLeftOutBox(dialogs);
        EXPECT_TRUE(dialogs.messages.empty()) << header;
        EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), QStringLiteral("99")) << header;
    }
    EXPECT_TRUE(writes().empty());
}

// A file that ends too early or holds no known key must be refused as a whole. The cut most easily
// missed is one inside the last value, where TCPS=12 looks like a complete line.
TEST_F(WholeSim, CutOrGarbageFileIsRefusedAndChangesNothing)
{
    startTechnician(controller(16, Switching, None));
    readAll();
    save("good.txt");
    QStringList good = withValue(fileLines("good.txt"), QStringLiteral("TCPS"), QStringLiteral("1234"));
    // A second changed value near the front of the pages: if a cut file were loaded up to the cut,
    // this edit would show it.
    good = withValue(good, QStringLiteral("PSEt"), QStringLiteral("99"));
    // The cuts below count from the end of the bytes. With TCPS last, the end is "1234", CR and
    // LF, so taking off four bytes leaves "12" and no line end.
    ASSERT_EQ(good.last(), QStringLiteral("TCPS=1234"));
    const QByteArray whole = encodeListFile(good).value();
    const std::vector<QString> editors = editorState();
    const QString incomplete = QStringLiteral("The file is incomplete or no parameter file. Nothing was loaded.");

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // clang-format off
    const Case refused[] = {
        {"cut in its last line", whole.left(whole.size() - 4)},           // "TCPS=12"
        {"cut between CR and LF", whole.left(whole.size() - 1)},
        {"cut in the middle", whole.left(whole.indexOf("PU-4=") + 6)},
        {"header and random text", "Technician Parameters\r\n\r\nxq9 7&%lk\r\n#! not a list\r\n"},
        {"header and unknown keys", "Technician Parameters\r\nFOO=1\r\nPSETX=5\r\n"},
        {"header only", "Technician Parameters\r\n"},
    };
    // clang-format on
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        writeFile("bad.txt", c.bytes);
        open("bad.txt");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Warning"));
        EXPECT_EQ(dialogs.messages[0].text, incomplete);
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(editorState(), editors);
    }
    // Download all after a refused file sends what the pages held, not the cut value.
    dialogs.messages.clear();
    // The controller's value from before the write. If the cut file had filled the edit, the write
    // would change this register to 12.
    const std::uint16_t password = sim->holding(Holding::TCPS);
    sim->clearRequests();
    writeAll();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(sim->holding(Holding::TCPS), password);

    // The message in the language of the pages.
    const char* expected[] = {"Dosya eksik veya bir parametre dosyası değil. Hiçbir şey yüklenmedi.",
                              "The file is incomplete or no parameter file. Nothing was loaded.",
                              "Die Datei ist unvollständig oder keine Parameterdatei. Es wurde nichts geladen."};
    writeFile("bad.txt", whole.left(whole.size() - 4));
    // The language of the pages is the index into the three texts. Number 1 was checked by the
    // loop above, so 0 and 2 remain.
    for (int language : {0, 2}) {
        dialogs.messages.clear();
        Controller1->setLanguage(language);
        open("bad.txt");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(expected[language]));
    }
    Controller1->setLanguage(1);

    // Line ends of LF alone stay good.
    dialogs.messages.clear();
    // With single line feeds the file is shorter but complete, so a missing CR must not be taken
    // for a cut. The last value has to arrive whole as 1234.
    QByteArray lf = whole;
    lf.replace("\r\n", "\n");
    writeFile("lf.txt", lf);
    open("lf.txt");
    takeLeftOutBox(dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), QStringLiteral("99"));
    EXPECT_EQ(genn_page->row(GennPageRules::TCPS).edit->text(), QStringLiteral("1234"));
}

TEST_F(WholeSim, OperatorOpenRefusesACutOrGarbageFile)
{
    startTechnician(controller(16, Switching, None));
    loginAsOperator();
    save("op.txt");
    const QByteArray whole = readFile("op.txt");
    ASSERT_TRUE(whole.endsWith("\r\n"));
    const std::vector<QString> editors = editorState();
    // Three bytes less removes the line end and the last character of the last line. The second
    // file has the right header but not one known key.
    for (const QByteArray& bytes :
         {whole.left(whole.size() - 3), QByteArray("Operator Parameters\r\nlorem ipsum\r\n")}) {
        dialogs.messages.clear();
        writeFile("bad.txt", bytes);
        dialogs.fileName = path("bad.txt");
        set_page->SpeedButton2Click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("The file is incomplete or no parameter file. Nothing was loaded."));
        EXPECT_EQ(editorState(), editors);
    }
    EXPECT_TRUE(writes().empty());
}

// A key missing from an otherwise good file empties its edit, so that a value from before the open
// cannot be mistaken for one from the file.
TEST_F(WholeSim, FileWithoutCoefficientOrPointAdjustmentsEmptiesThoseEdits)
{
    startTechnician(controller(16, Switching, None));
    readAll();
    save("full.txt");
    const QStringList full = fileLines("full.txt");
    // If the full list lacked these keys, taking them out would change nothing and the test would
    // prove nothing.
    ASSERT_TRUE(valueOf(full, QStringLiteral("COEF")));
    ASSERT_TRUE(valueOf(full, QStringLiteral("LPAd")));
    ASSERT_TRUE(valueOf(full, QStringLiteral("uPAd")));
    writeLines("part.txt", withoutKeys(full, {QStringLiteral("COEF"), QStringLiteral("LPAd"), QStringLiteral("uPAd")}));
    using namespace InputPageRules;
    // All four edits start with the same foreign value. Three must be emptied; TPOL, whose line
    // stays in the file, must get the file's value and shows that the open did run.
    for (const Row r : {COEF, LPAD, UPAD, TPOL})
        input_page->row(r).edit->setText(QStringLiteral("5"));
    open("part.txt");
    takeLeftOutBox(dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(input_page->row(COEF).edit->text(), QString());
    EXPECT_EQ(input_page->row(LPAD).edit->text(), QString());
    EXPECT_EQ(input_page->row(UPAD).edit->text(), QString());
    EXPECT_EQ(input_page->row(TPOL).edit->text(), valueOf(full, QStringLiteral("TPOL")).value());
}

// One bad value must stop the whole load before the first editor is changed, wherever in the
// filling order its page comes.
TEST_F(WholeSim, BadComboValueChangesNothingAnywhere)
{
    startTechnician(controller(16, Switching, AnalogIn));
    readAll();
    save("good.txt");
    const QStringList good = fileLines("good.txt");
    // Values that differ from what the pages hold, so that a partial load shows.
    QStringList changed = withValue(good, QStringLiteral("PSEt"), QStringLiteral("99"));
    changed = withValue(changed, QStringLiteral("TPOL"), QStringLiteral("12"));
    changed = withValue(changed, QStringLiteral("P-HT"), QStringLiteral("3.3"));
    changed = withValue(changed, QStringLiteral("SU-U"), QStringLiteral("444"));
    changed = withValue(changed, QStringLiteral("ISSL"), QStringLiteral("2")); // a linear signal
    // TCSL is visible with the controller's own input kind. The good file at the end hides it, so
    // a layout changed by a refused file would contradict this start.
    ASSERT_TRUE(input_page->row(InputPageRules::TCSL).shown());
    const std::vector<QString> editors = editorState();

    // The input page's first combo, the general page's, and the set page's
    // last one (the set page is filled last).
    for (const char* key : {"ISSL", "BAUD", "RSTY"}) {
        dialogs.messages.clear();
        ASSERT_TRUE(valueOf(changed, QString::fromLatin1(key))) << key;
        // The value starts with a digit, so a conversion that stops at the first other character
        // would take it as 1 and let the file through.
        const QStringList lines = withValue(changed, QString::fromLatin1(key), QStringLiteral("1x"));
        writeLines("bad.txt", lines);
        open("bad.txt");
        ASSERT_EQ(dialogs.messages.size(), 1u) << key;
        // The index counts from 0 and the message counts lines from 1. The expression has to match
        // a whole line, so a key that is part of a longer key is not found by mistake.
        const int line = int(lines.indexOf(QRegularExpression(QStringLiteral("%1=.*").arg(key)))) + 1;
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Line %1 of the file: the value \"1x\" of %2 is not a whole number. Nothing was "
                                 "loaded.")
                      .arg(line)
                      .arg(QString::fromLatin1(key)))
            << key;
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning) << key;
        EXPECT_EQ(editorState(), editors) << key;
        // The list shows the refused file's lines, so the line number in the message can be looked
        // up there.
        EXPECT_EQ(set_page->listLines(), lines) << key;
    }
    EXPECT_TRUE(writes().empty());

    // The same file with good values fills every page.
    dialogs.messages.clear();
    writeLines("changed.txt", changed);
    open("changed.txt");
    takeLeftOutBox(dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), QStringLiteral("99"));
    EXPECT_EQ(input_page->row(InputPageRules::TPOL).edit->text(), QStringLiteral("12"));
    EXPECT_EQ(pid_page->row(PidPageRules::P_HT).edit->text(), QStringLiteral("3.3"));
    EXPECT_EQ(genn_page->row(GennPageRules::SU_U).edit->text(), QStringLiteral("444"));
    // The input page lays itself out for the loaded input kind.
    EXPECT_EQ(input_page->row(InputPageRules::ISSL).box->currentIndex(), 2);
    // Index 2 of ISSL swaps these two rows: UASL appears and TCSL disappears, without anything
    // being read from the controller.
    EXPECT_TRUE(input_page->row(InputPageRules::UASL).shown());
    EXPECT_FALSE(input_page->row(InputPageRules::TCSL).shown());
    EXPECT_TRUE(writes().empty());
}

// The check of edits is stricter than a usual number conversion, and it too runs before any page
// is filled.
TEST_F(WholeSim, EditValueThatIsNoNumberChangesNothingAnywhere)
{
    startTechnician(controller(16, Switching, AnalogIn));
    readAll();
    save("good.txt");
    const QStringList good = fileLines("good.txt");
    const std::vector<QString> editors = editorState();

    struct Case {
        const char* key;
        QString value;
    };
    // The general page's (filled before the set page), the set page's, a time,
    // the PID page's AR and a module page's; a NUL as a damaged file holds one.
    const Case cases[] = {
        {"SU-U", QStringLiteral("85,5")},  {"PSEt", QStringLiteral("12,3")},  {"PSEt", QStringLiteral("12") + QChar(0)},
        {"TPOL", QStringLiteral("12abc")}, {"TR-1", QStringLiteral("1.2.3")}, {"AR", QStringLiteral("OT.AR")},
        {"HYS1", QStringLiteral("1e2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        dialogs.messages.clear();
        ASSERT_TRUE(valueOf(good, QString::fromLatin1(c.key)));
        const QStringList lines = withValue(good, QString::fromLatin1(c.key), c.value);
        writeLines("bad.txt", lines);
        open("bad.txt");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // The lines of the file and the message spell the key in capitals, so PSEt is looked up as
        // PSET.
        const QString key = QString::fromLatin1(c.key).toUpper();
        const int line = int(lines.indexOf(QRegularExpression(QStringLiteral("%1=.*").arg(key)))) + 1;
        ASSERT_GT(line, 0);
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Line %1 of the file: the value \"%2\" of %3 is not a number (the decimal separator "
                                 "is a point). Nothing was loaded.")
                      .arg(QString::number(line), c.value, key));
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(editorState(), editors);
    }
    EXPECT_TRUE(writes().empty());

    // The operator's own open checks the set page's values alike.
    loginAsOperator();
    writeLines("op.txt", {QStringLiteral("Operator Parameters"), QString(), QStringLiteral("PSET=12,3"),
                          QStringLiteral("TR-1=0.15")});
    dialogs.messages.clear();
    dialogs.fileName = path("op.txt");
    set_page->SpeedButton2Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Line 3 of the file: the value \"12,3\" of PSET is not a number (the decimal separator "
                             "is a point). Nothing was loaded."));
    EXPECT_EQ(editorState(), editors);
    EXPECT_TRUE(writes().empty());
}

TEST_F(WholeSim, UploadAllReadsEveryPageInOrderShownOrNot)
{
    startTechnician(controller(16, Switching, AnalogIn));
    // Each page's read alone, in the order of upload all.
    std::vector<std::vector<std::uint8_t>> expected;
    // Records the requests of one page's read and adds them to the expected sequence. The input,
    // set, general and PID pages must send something; a module page may send nothing, for instance
    // when it has no rows.
    auto alone = [&](TParameterPage* page) {
        sim->clearRequests();
        page->ReadPageFromDevice();
        const auto bytes = requestBytes();
        EXPECT_FALSE(bytes.empty() && (page == input_page || page == set_page || page == genn_page || page == pid_page))
            << pageName(page);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    };
    for (TParameterPage* page : {static_cast<TParameterPage*>(input_page), static_cast<TParameterPage*>(io1_page),
                                 static_cast<TParameterPage*>(io2_page), static_cast<TParameterPage*>(io3_page)})
        alone(page);
    // The PID page's requests are recorded while all its rows are hidden. Reading all pages must
    // send the same bytes, so rows that are not shown may not be passed over.
    pid_page->HideAllRows();
    alone(pid_page);
    // When reading, the general page comes after the PID and set pages. Writing uses another
    // order, so the two sequences must not be merged into one.
    alone(set_page);
    alone(genn_page);

    for (TParameterPage* page : allPages())
        for (ParameterRow& row : page->Rows) {
            // Emptied so that the values found at the end can only come from the read that the
            // button starts.
            if (row.edit)
                row.edit->clear();
            else
                row.box->setCurrentIndex(-1);
        }
    sim->clearRequests();
    pid_page->upload_all->click();
    // Compares byte for byte, so an extra, missing or swapped request fails, not only a wrong set
    // of registers.
    EXPECT_EQ(requestBytes(), expected);
    EXPECT_TRUE(writes().empty());
    EXPECT_FALSE(hourglassShown());
    // The hidden pages' editors are filled.
    for (TParameterPage* page : allPages())
        EXPECT_TRUE(page->isHidden());
    EXPECT_EQ(set_page->row(SetPageRules::PSEt).edit->text(), QStringLiteral("250"));
    EXPECT_FALSE(input_page->row(InputPageRules::TPOL).edit->text().isEmpty());
    EXPECT_FALSE(pid_page->row(PidPageRules::P_HT).edit->text().isEmpty());
    EXPECT_FALSE(genn_page->row(GennPageRules::SU_U).edit->text().isEmpty());
}

TEST_F(WholeSim, WriteAllSendsThePagesInOrderAndTheSerialSettingsLast)
{
    startTechnician(controller(16, Switching, AnalogIn));
    readAll();
    genn_page->download_all->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, WriteAllQuestion);
    const std::vector<int> regs = writtenRegisters();
    // Guards the iterators below: with fewer than four writes, end() - 4 would lie before the
    // beginning.
    ASSERT_GE(regs.size(), 4u);
    // The controller's serial settings last, in their order, and only there.
    EXPECT_EQ(std::vector<int>(regs.end() - 4, regs.end()), (std::vector<int>{123, 124, 125, 126}));
    // Written as a sum because the size is unsigned and a subtraction could wrap. The loop covers
    // all writes except the last four.
    for (std::size_t i = 0; i + 4 < regs.size(); ++i)
        EXPECT_TRUE(regs[i] < 123 || regs[i] > 126) << regs[i];
    // The pages in order: input, IO1, IO2, output 3, general, PID, set, then
    // the general page's serial settings. (The general page's limits follow
    // the pages whose scales and decimals they are checked and scaled with.)
    std::vector<std::string> order;
    for (std::size_t i = 0; i + 4 < regs.size(); ++i) {
        const TParameterPage* page = pageOfRegister(regs[i]);
        ASSERT_TRUE(page) << regs[i];
        // Adds a page only when it differs from the one before: input, input, IO1 becomes input,
        // IO1. A page that is left and returned to appears twice and makes the comparison fail.
        if (order.empty() || order.back() != pageName(page))
            order.push_back(pageName(page));
    }
    std::vector<std::string> pageOrder;
    for (const TParameterPage* page : {static_cast<TParameterPage*>(input_page), static_cast<TParameterPage*>(io1_page),
                                       static_cast<TParameterPage*>(io2_page), static_cast<TParameterPage*>(io3_page),
                                       static_cast<TParameterPage*>(genn_page), static_cast<TParameterPage*>(pid_page),
                                       static_cast<TParameterPage*>(set_page)})
        if (!page->Rows.empty()) // pages still without rows write nothing
            pageOrder.push_back(pageName(page));
    EXPECT_EQ(order, pageOrder);
    EXPECT_GE(pageOrder.size(), 4u);
    // Every write was answered.
    for (const SimRequest& r : sim->requests())
        EXPECT_EQ(r.outcome, SimOutcome::Answered);
}

// Once the controller takes its new address it no longer answers the program, which still asks the
// old one. Any write sent after the address write would be lost, so that write has to be the last.
TEST_F(WholeSim, FileWithAnotherAddressLandsEveryOtherWriteFirst)
{
    startTechnician(controller(16, Switching, AnalogIn));
    readAll();
    save("list.txt");
    const auto before = controllerWords();
    writeLines("moved.txt", withValue(fileLines("list.txt"), QStringLiteral("SADR"), QStringLiteral("2")));
    open("moved.txt");
    takeLeftOutBox(dialogs);
    ASSERT_TRUE(dialogs.messages.empty());
    sim->clearRequests();
    // The write is called directly here because the test checks both boxes: message 0 is the
    // question and message 1 the notice about the new address.
    dialogs.answer = MsgResult::Yes;
    Whole->WriteAllPagesToDevice(input_page);
    // Every write landed: the question, and the box that the program's own
    // settings must follow the controller's new address.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("The controller confirmed the new setting and now uses it: Slave ID 2.\n"
                             "To reach the controller again, set Setting > Communication to the same value."));
    // The program's own link stays at address 1; it is the user who has to change it, as the
    // notice says.
    EXPECT_EQ(Controller1->linkSettings().SlaveId, 1);

    const std::vector<SimRequest> requests = sim->requests();
    // The number of requests stands for "not found", which the assertion after the loop turns into
    // a failure before the index is used.
    std::size_t addressWrite = requests.size();
    // Function 6 is the Modbus write of a single register. Its address is in bytes 2 and 3, high
    // byte first: 0 and 123 give 0 << 8 | 123 = 123.
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (requests[i].bytes[1] == 6 && (requests[i].bytes[2] << 8 | requests[i].bytes[3]) == 123)
            addressWrite = i;
    ASSERT_LT(addressWrite, requests.size());
    for (std::size_t i = 0; i < addressWrite; ++i)
        EXPECT_EQ(requests[i].outcome, SimOutcome::Answered) << i;
    // After it the controller answers to 2, the program still asks 1: the
    // one changed serial setting is the last request.
    EXPECT_EQ(addressWrite, requests.size() - 1);
    EXPECT_EQ(sim->holding(123), 2);
    const auto after = controllerWords();
    // Register 123 is the one allowed difference. The others must equal their values from before
    // the open, which shows that no write was lost to the change of address.
    for (int a = 0; a < ParameterRegisterCount; ++a) {
        if (a != 123) {
            EXPECT_EQ(after[std::size_t(a)], before[std::size_t(a)]) << a;
        }
    }
}

TEST_F(WholeSim, LimitsOfAFileWhoseDecimalsDifferLandWithTheFilesDecimals)
{
    // Saved with one decimal on the main input (a linear signal) and on the
    // analog input module; the controller then shows none on either. The
    // set-value limits must be scaled with the decimals the file brings back.
    startTechnician(controller(16, Switching, AnalogIn));
    constexpr int ModulePoint = 148; // the IO2 analog input's decimal point
    sim->setHolding(Holding::ISSL, 2);
    sim->setHolding(Holding::DPNT, 1);
    sim->setHolding(ModulePoint, 1);
    sim->setHolding(Holding::SU_L, 100); // 10.0
    sim->setHolding(Holding::SU_U, 700); // 70.0
    sim->setHolding(164, 50);            // SUL2 5.0
    sim->setHolding(165, 900);           // SUU2 90.0
    readAll();
    save("list.txt");
    const QStringList lines = fileLines("list.txt");
    // Makes sure the file really holds the scaled text: 700 with one decimal is 70.0. Without the
    // decimal the rest of the test would say nothing about scaling.
    ASSERT_EQ(valueOf(lines, QStringLiteral("SU-U")).value_or(QString()).trimmed(), QStringLiteral("70.0"));
    ASSERT_EQ(valueOf(lines, QStringLiteral("SUU2")).value_or(QString()).trimmed(), QStringLiteral("90.0"));
    const auto before = controllerWords();

    // Now the controller shows no decimals while the file says one. If 70.0 were scaled with the
    // controller's setting, 70 would be sent in place of 700.
    sim->setHolding(Holding::DPNT, 0);
    sim->setHolding(ModulePoint, 0);
    ASSERT_EQ(sim->input(Input::PvDecimals), 0);
    open("list.txt");
    takeLeftOutBox(dialogs);
    sim->clearRequests();
    writeAll();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(sim->holding(Holding::SU_L), 100);
    EXPECT_EQ(sim->holding(Holding::SU_U), 700);
    EXPECT_EQ(sim->holding(164), 50);
    EXPECT_EQ(sim->holding(165), 900);
    // Taken before the decimals were changed, so the comparison also shows that both decimal
    // settings came back from the file.
    EXPECT_EQ(controllerWords(), before);
}

TEST_F(WholeSim, OpenLaysOutThePidAndSetPagesForTheFilesRolesWithoutARequest)
{
    using PidPageRules::Layout;
    using PidPageRules::layoutRows;
    using PidPageRules::Row;
    startTechnician(controller(16, Switching, None));
    PasswordDlg->ModuleCodeIO1 = Switching;
    PasswordDlg->ModuleCodeIO2 = None;
    // Output 1 on PID heating, output 3 an alarm (OUT3 2, LOU3 0).
    sim->setHolding(Holding::CON1, 1);
    sim->setHolding(Holding::LOU3, 0);
    readAll();
    save("source.txt");
    ASSERT_TRUE(dialogs.messages.empty());
    // Collects the visible rows in row order, so the result can be compared directly with the rows
    // that a layout lists.
    auto pidRows = [] {
        std::vector<Row> shown;
        for (int r = 0; r < PidPageRules::RowCount; ++r)
            if (pid_page->row(Row(r)).shown())
                shown.push_back(Row(r));
        return shown;
    };
    // Kept as a reference to the row itself, so shown() and the position give its state at the
    // moment of each check, after either open.
    ParameterRow& alarm3 = set_page->row(SetPageRules::ALr3);
    ASSERT_EQ(pidRows(), layoutRows(Layout::Heat));
    ASSERT_TRUE(alarm3.shown());

    // The target: output 1 on/off, output 3 a logic output.
    sim->setHolding(Holding::CON1, 0);
    sim->setHolding(Holding::LOU3, 1);
    readAll();
    save("target.txt");
    // Cleared once here and not again, so the checks for no requests after both opens count from
    // this point.
    sim->clearRequests();
    ASSERT_EQ(pidRows(), layoutRows(Layout::NoPid));
    ASSERT_FALSE(alarm3.shown());

    // The controller and the pages now have the target's roles. The layout that follows can
    // therefore come only from the values in the file, not from the controller.
    open("source.txt");
    takeLeftOutBox(dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(pidRows(), layoutRows(Layout::Heat));
    EXPECT_FALSE(pid_page->AR_TEXT->isHidden());
    EXPECT_TRUE(alarm3.shown());
    EXPECT_EQ(alarm3.editor()->y(), set_page->row(SetPageRules::PSEt).bottom()); // stacked under PSEt

    // And back: the target's own file hides them again.
    open("target.txt");
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(pidRows(), layoutRows(Layout::NoPid));
    EXPECT_FALSE(alarm3.shown());
}

// Checks the print from the outside: the test works out how many lines fit on a page, then
// compares the number of pages, their text and the place of each line with what the poppler tools
// read from the PDF.
TEST_F(WholeSim, PrintedPdfHoldsTheListOnItsPages)
{
    startTechnician(controller(16, Switching, AnalogIn));
    dialogs.printerChosen = true;
    dialogs.pdfFile = path("list.pdf");
    Whole->PrintParameterList(input_page);
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(hourglassShown());
    ASSERT_TRUE(QFile::exists(dialogs.pdfFile));
    const QStringList lines = set_page->listLines();
    ASSERT_GT(lines.size(), 100);

    // The Part's arithmetic over the printer's own measures.
    QPrinter printer(QPrinter::HighResolution);
    // The same kind of printer as the print uses, with its own file name so that it does not write
    // over the printed list. The painter has to be active on it, since the font's measures depend
    // on the printer's resolution.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("measure.pdf"));
    QPainter painter(&printer);
    const int pitch = painter.fontMetrics().size(Qt::TextSingleLine, QStringLiteral("Hi there!")).height() + 10;
    const int limit = printer.height() - printer.height() / 10;
    const int resolution = printer.resolution();
    const QRectF paper = printer.pageLayout().paintRectPixels(resolution);
    painter.end();
    // Lines are numbered from 3, and a page ends with the line whose next number reaches the
    // limit. With a pitch of 100 and a limit of 1000 the loop stops at 6 and the step after it
    // makes 7: numbers 3 to 9, since 10 * 100 is no longer below 1000.
    int perPage = 0;
    while (pitch * (3 + perPage + 1) < limit)
        ++perPage;
    ++perPage; // the line whose next number reaches the limit
    // Division rounded up: 200 lines at 70 a page give (200 + 69) / 70 = 3. At least two pages are
    // required below, or the page break would not be tested.
    const int pages = int((lines.size() + perPage - 1) / perPage);
    ASSERT_GE(pages, 2);

    const ToolRun info = run(QStringLiteral("pdfinfo"), {dialogs.pdfFile});
    ASSERT_EQ(info.exitCode, 0) << "pdfinfo (poppler-utils) missing?";
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.out));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), pages);

    // The text of each page: its share of the list's lines, in order.
    const ToolRun text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dialogs.pdfFile, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0);
    const QStringList printedPages = QString::fromUtf8(text.out).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the split can leave one more piece after the
    // last page. For this reason the count may be larger than the number of pages.
    ASSERT_GE(printedPages.size(), pages);
    for (int p = 0; p < pages; ++p) {
        QStringList want, got;
        // Page p holds the lines from p * perPage up to the next page's first line; with 70 a page
        // the second page has 70 to 139. The last page ends at the end of the list.
        for (qsizetype i = qsizetype(p) * perPage; i < std::min<qsizetype>(lines.size(), qsizetype(p + 1) * perPage);
             ++i)
            if (!lines[i].trimmed().isEmpty())
                want << lines[i].simplified().normalized(QString::NormalizationForm_KC);
        // Both sides go through the same clean-up: empty lines are dropped, runs of blanks become
        // one, and the KC form turns joined letters, such as an fi ligature, into plain ones.
        for (const QString& line : printedPages[p].split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                got << line.simplified().normalized(QString::NormalizationForm_KC);
        EXPECT_EQ(got, want) << "page " << p + 1;
    }

    // Where the lines of the first page stand, in points: their left edge
    // at x = 500 and their tops at three pitches and on, one pitch a line
    // (empty lines take their place too).
    const ToolRun boxes = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QStringLiteral("1"), dialogs.pdfFile, QStringLiteral("-")});
    ASSERT_EQ(boxes.exitCode, 0);
    std::map<double, double> lineStarts; // top -> left edge of the line's first word
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    for (auto it = word.globalMatch(QString::fromUtf8(boxes.out)); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        const double x = w.captured(1).toDouble(), y = w.captured(2).toDouble();
        // Words with the same top belong to one line. The first one makes the entry and later ones
        // can only move its left edge further left, so the order of the words does not matter.
        auto [place, added] = lineStarts.emplace(y, x);
        if (!added)
            place->second = std::min(place->second, x);
    }
    // A point is 1/72 inch and the resolution is in dots per inch, so this factor turns the
    // printer's units into the PDF's.
    const double toPoints = 72.0 / resolution;
    const double pitchPoints = pitch * toPoints;
    ASSERT_FALSE(lineStarts.empty());
    EXPECT_NEAR(lineStarts.begin()->first, (paper.top() + 3 * pitch) * toPoints, 0.5);
    int lastNumber = 0;
    for (const auto& [top, left] : lineStarts) {
        EXPECT_NEAR(left, (paper.left() + PrintLeftEdge) * toPoints, 0.05) << top;
        // The distance from the first line in pitches must be a whole number. An empty line prints
        // no word and shows up as a step of two or more, still whole if it took its place.
        const double steps = (top - lineStarts.begin()->first) / pitchPoints;
        EXPECT_NEAR(steps, std::round(steps), 0.01) << top;
        // The map is ordered by the top, so after the loop this is the number of the lowest line
        // with text on the page.
        lastNumber = 3 + int(std::lround(steps));
    }
    // Holds only if the last line of the first page has text, since an empty one gives no word to
    // find. The two checks after it confirm the page end from the measured line: it lies below the
    // limit and the next one would not.
    EXPECT_EQ(lastNumber, 3 + perPage - 1);
    EXPECT_LT(pitch * lastNumber, limit);
    EXPECT_GE(pitch * (lastNumber + 1), limit);

    // The first page as a picture, for people to look at.
    const QString picture = outputPath(QStringLiteral("parameter-list-page1"));
    EXPECT_EQ(
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), dialogs.pdfFile, picture})
            .exitCode,
        0);
    // With -singlefile pdftoppm adds just the extension to the name it is given, and no page
    // number.
    EXPECT_TRUE(QFile::exists(picture + QStringLiteral(".png")));
    // QFile::copy does not replace an existing file, so the copy left by an earlier run has to go
    // first.
    QFile::remove(outputPath(QStringLiteral("parameter-list.pdf")));
    QFile::copy(dialogs.pdfFile, outputPath(QStringLiteral("parameter-list.pdf")));
}
