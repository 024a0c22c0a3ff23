// The main window's start-up against the simulated controller.
#include "GuiFixture.h"

#include "link/Crc.h"
#include "link/Tcomport.h"

#include "main/StatusBar.h"
#include "main/TForm1.h"
#include "platform/Clock.h"
#include "platform/PosixSerialPort.h"
#include "rules/Registers.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Names of the variant panels that are not hidden, joined by spaces. One panel gives "zul20", none
// gives "", and two would give both names, so a comparison with one name also checks that every
// other panel is hidden. isHidden looks at the panel's own flag, so the result does not depend on
// the window being on the screen.
QString visiblePanels()
{
    QString names;
    for (QFrame* panel : Form1->VariantPanels)
        if (!panel->isHidden())
            names += panel->objectName() + QLatin1Char(' ');
    return names.trimmed();
}

// The raw bytes of the recorded requests in the order they came, copied so that they can be
// compared with frame().
std::vector<std::vector<std::uint8_t>> requestFrames(const Simulator& sim)
{
    std::vector<std::vector<std::uint8_t>> frames;
    for (const SimRequest& r : sim.requests())
        frames.push_back(r.bytes);
    return frames;
}

// The Modbus request to station 1 for one register: address high byte first, count 0 1, then the
// CRC low byte first. The CRC is taken before it is appended and so covers the first six bytes.
// frame(3, 166) gives 1, 3, 0, 166, 0, 1 and two CRC bytes.
std::vector<std::uint8_t> frame(std::uint8_t function, int address)
{
    std::vector<std::uint8_t> f{1, function, std::uint8_t(address >> 8), std::uint8_t(address & 0xFF), 0, 1};
    const std::uint16_t crc = modbusCrc(f.data(), f.size());
    f.push_back(std::uint8_t(crc & 0xFF));
    f.push_back(std::uint8_t(crc >> 8));
    return f;
}

} // namespace

class Startup : public GuiTest {};

// The same window goes through all the variants, so each case also checks that the panel of the
// case before it is gone.
TEST_F(Startup, IdentifiedControllerShowsItsVariant)
{
    struct Case {
        int type, version;
        const char* panel;
        int width, height, left;
    };
    // clang-format off
    const Case cases[] = {
        {4, 7, "zul20", 220, 247, 10},      {4, 12, "zul20_V12", 220, 247, 10}, {5, 11, "zul30", 220, 247, 10},
        {5, 18, "zul30_V12", 220, 247, 10}, {6, 7, "zul50", 220, 247, 10},      {6, 12, "zul50_V12", 220, 270, 0},
        {10, 9, "zul52", 220, 447, 10},     {10, 12, "zul52_V12", 220, 447, 10}, {13, 10, "zul25", 400, 247, 0},
    };
    // clang-format on
    // Ten start-ups, each reading every page: the faster line.
    startWithSimulator({.type = cases[0].type, .version = cases[0].version, .baud = 19200});
    for (const Case& c : cases) {
        // Each showing identifies the controller anew.
        sim->setInput(14, std::uint16_t(c.type * 256 + c.version));
        // Input 14 must hold the new code before this: type in the high byte, version in the low
        // one, so type 4 version 12 is 4 * 256 + 12 = 1036. The window is hidden first because
        // showing a visible window does nothing.
        Form1->hide();
        Form1->show();
        EXPECT_EQ(visiblePanels(), QString::fromLatin1(c.panel)) << c.panel;
        EXPECT_EQ(Form1->centralWidget()->size(), QSize(c.width, c.height)) << c.panel;
        QFrame* panel = Form1->findChild<QFrame*>(QString::fromLatin1(c.panel));
        // findChild gives null for a name the form does not have, and the next line uses the
        // pointer, so this check ends the test.
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->pos(), QPoint(c.left, 0)) << c.panel;
        EXPECT_EQ(Form1->VariantPanels[std::size_t(Form1->PanelIndex)], panel) << c.panel;
        EXPECT_TRUE(Form1->Timer1->isActive()) << c.panel;
        EXPECT_EQ(Controller1->state().DeviceType, c.type);
        EXPECT_EQ(Controller1->state().DeviceVersion, c.version);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Form1->StatusBar1->panelText(0), "ID:1");
    EXPECT_EQ(Form1->StatusBar2->panelText(0), "COM1");
    EXPECT_EQ(Form1->StatusBar2->panelText(1), "");
}

// Function 4 reads inputs and function 3 holding registers: input 3 has the module codes, holding
// 166 the valve setting, input 14 type and version. Just the first three frames are fixed here;
// what follows them is left open.
TEST_F(Startup, RequestsAtStartUpBeginWithModulesValveAndType)
{
    startWithSimulator({.type = 4, .version = 12, .io1 = 0, .io2 = 10});
    const auto frames = requestFrames(*sim);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], frame(4, 3));
    EXPECT_EQ(frames[1], frame(3, 166));
    EXPECT_EQ(frames[2], frame(4, 14));
    // Both codes come from the one word of input 3, IO1 in the high byte and IO2 in the low byte:
    // 0 and 10 make the word 10.
    EXPECT_EQ(Controller1->state().ModuleCodeIO1, 0);
    EXPECT_EQ(Controller1->state().ModuleCodeIO2, 10);
}

// A type code without any variant: one box, no panel, and the poll timer stays off. A known type
// with an unsupported version differs in that the timer runs.
TEST_F(Startup, UndefinedDeviceType)
{
    startWithSimulator({.type = 7, .version = 12});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Warning");
    EXPECT_EQ(dialogs.messages[0].text, "Undefined device type");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(visiblePanels(), "");
    EXPECT_FALSE(Form1->Timer1->isActive());
}

// Type 13 is known, with a panel from version 10 in the table above, but version 9 has none. The
// box appears and no panel shows, yet polling starts.
TEST_F(Startup, UnsupportedVersionStillReadsThePagesAndPolls)
{
    startWithSimulator({.type = 13, .version = 9});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Warning");
    EXPECT_EQ(dialogs.messages[0].text, "PC software version doesn't support software version of the device");
    EXPECT_EQ(visiblePanels(), "");
    EXPECT_TRUE(Form1->Timer1->isActive());
}

// A timeout is reported in the port's status bar and not in a box, and the timer stays off.
TEST_F(Startup, SilentControllerHidesThePanels)
{
    writeFile("comcnf.dat", "03001");
    startSimulator({.type = 4, .version = 12});
    // The fault has to be in place before the program starts, as the start-up sends its first
    // request at once. This is why simulator and program are started separately here.
    sim->addFault({.kind = SimFaultKind::Silent});
    startProgram();
    EXPECT_EQ(visiblePanels(), "");
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_EQ(Form1->StatusBar2->panelText(1), "Timeout Error");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Startup, ValveControlHidesIo1AndO3Items)
{
    writeFile("comcnf.dat", "03001");
    startSimulator({.type = 4, .version = 12, .io1 = 0, .io2 = 4});
    // The valve setting is read during the start-up, as its second request, so it must be set
    // before startProgram.
    sim->setHolding(166, 1);
    startProgram();
    EXPECT_FALSE(Form1->pageItem(TForm1::Io1PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io3PageItem)->isVisible());
}

// Without link settings no port is opened and the window keeps its design size. The language file
// is missing too, and it is created with the default language 1.
TEST_F(Startup, NoLinkSettingsFileOpensNothing)
{
    startProgram();
    EXPECT_EQ(Form1->StatusBar2->panelText(0), "");
    EXPECT_EQ(Form1->StatusBar1->panelText(0), "");
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(DesignClientWidth, DesignClientHeight));
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_FALSE(Controller1->portOpen());
    EXPECT_EQ(readFile("lang.dat"), "1");
}

TEST_F(Startup, PipesInPlaceOfTheSettingsFilesCountAsMissing)
{
    // Nothing ever writes into the pipes: a read of them would wait for ever.
    ASSERT_EQ(::mkfifo("comcnf.dat", 0666), 0);
    ASSERT_EQ(::mkfifo("lang.dat", 0666), 0);
    startProgram();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->StatusBar2->panelText(0), "");
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_FALSE(Controller1->portOpen());
    EXPECT_EQ(Controller1->state().Language, 1);
    // The missing language file is created, in place of the pipe.
    EXPECT_EQ(readFile("lang.dat"), "1");
    EXPECT_TRUE(QFileInfo(QStringLiteral("lang.dat")).isFile());
    // This holds whether the pipe is still there or not. What counts is that no link settings file
    // was created, unlike the language file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("comcnf.dat")).isFile());
}

TEST_F(Startup, LinksInPlaceOfTheSettingsFilesAreReplacedNotWrittenThrough)
{
    // lang.dat leads to a device node, comcnf.dat nowhere.
    if (::mknod("zero", S_IFCHR | 0666, makedev(1, 5)) != 0)
        GTEST_SKIP() << "mknod is not allowed here";
    // The targets are relative and so are looked up beside the links, in the test's own directory.
    ASSERT_EQ(::symlink("zero", "lang.dat"), 0);
    ASSERT_EQ(::symlink("elsewhere.dat", "comcnf.dat"), 0);
    startProgram();
    EXPECT_EQ(Controller1->state().Language, 1);
    EXPECT_FALSE(Controller1->portOpen());
    // The missing language file is created in the link's place; the node stays.
    EXPECT_TRUE(QFileInfo(QStringLiteral("lang.dat")).isFile());
    EXPECT_FALSE(QFileInfo(QStringLiteral("lang.dat")).isSymLink());
    EXPECT_EQ(readFile("lang.dat"), "1");
    struct stat node {};
    // lstat does not follow links, so it describes the node itself. The device numbers show that
    // it is still the same node and was not replaced by a file.
    ASSERT_EQ(::lstat("zero", &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
    EXPECT_EQ(node.st_rdev, makedev(1, 5));

    // The communication dialog's save replaces the dangling link.
    Form1->Communication1->trigger();
    // With no settings loaded, the dialog saves what it shows by default, which is the 03001
    // expected below.
    Form1->ComportDialog->save_settings->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(QFileInfo(QStringLiteral("comcnf.dat")).isSymLink());
    EXPECT_EQ(readFile("comcnf.dat"), "03001");
    // Opening a dangling link for writing creates its target, so this file would exist if the save
    // had gone through the link.
    EXPECT_FALSE(fileExists("elsewhere.dat"));
}

TEST_F(Startup, PortThatCannotBeOpenedSaysWhichDeviceAndWhy)
{
    // A pseudo-terminal that another user of ours holds.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The other end of a pseudo-terminal can be opened only after grantpt and unlockpt. ptsname
    // returns a buffer that later calls may overwrite, so the name is copied into a string.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString held = QString::fromLatin1(::ptsname(master));
    // Must stay open for the whole loop: the cases with the held device expect the program's own
    // open to be refused because of it.
    PosixSerialPort holder;
    ASSERT_TRUE(holder.open(held.toStdString()));
    const QString missing = dir.filePath(QStringLiteral("no-port"));

    struct Case {
        const char* file;
        const char* language;
        QString device;
        const char* portName;
        QString text;
    };
    // The first digit of the settings picks the port: 0 is COM1 with ZUL_COM1, 1 is COM2 with
    // ZUL_COM2, 9 is none. The language file picks the language of the text.
    const Case cases[] = {
        {"03001", "1", missing, "COM1", QStringLiteral("Comport Error %1: no such device").arg(missing)},
        {"13001", "2", missing, "COM2", QStringLiteral("Port-Fehler %1: kein solches Gerät").arg(missing)},
        {"03001", "0", held, "COM1", QString::fromUtf8("Comport Hatası %1: başka bir program kullanıyor").arg(held)},
        {"03001", "1", held, "COM1", QStringLiteral("Comport Error %1: in use by another program").arg(held)},
        // An index that names no port tries no device.
        {"93001", "1", missing, "", QStringLiteral("Comport Error")},
    };
    for (const Case& c : cases) {
        writeFile("comcnf.dat", c.file);
        writeFile("lang.dat", c.language);
        // Set before the start, which looks the device up. For the index 9 this still sets
        // ZUL_COM1, so the expected text without a device shows that the variable was not used.
        qputenv(c.file[0] == '1' ? "ZUL_COM2" : "ZUL_COM1", c.device.toLocal8Bit());
        startProgram();
        EXPECT_EQ(Form1->StatusBar2->panelText(0), c.portName);
        EXPECT_EQ(Form1->StatusBar2->panelText(1), c.text);
        // The panel is narrower than the text: its tool tip holds it whole.
        EXPECT_EQ(Form1->StatusBar2->findChild<QLabel*>(QStringLiteral("Panel1"))->toolTip(), c.text);
        EXPECT_EQ(Form1->StatusBar1->panelText(1), "");
        EXPECT_FALSE(Form1->Timer1->isActive());
        // The next case needs new forms, since the settings and the language are read at the
        // start-up.
        destroyForms();
    }
    ::close(master);
}

// The text is one character shorter than a valid one such as 03001, so one field comes out empty,
// as the quotes in the message show. The start-up ends there, before a port is named.
TEST_F(Startup, MalformedLinkSettingsShowTheIntegerErrorAndStop)
{
    writeFile("comcnf.dat", "1201");
    startProgram();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "'' is not a valid integer value");
    EXPECT_EQ(Form1->StatusBar2->panelText(0), "");
    EXPECT_FALSE(Form1->Timer1->isActive());
}

TEST_F(Startup, DeviceThatVanishesReadsAsNoReplyAndIsReopenedAtTheNextShowing)
{
    startWithSimulator({.type = 4, .version = 12});
    ASSERT_TRUE(Form1->Timer1->isActive());
    // The next request closes the line, once. With reopen set the device can be opened again
    // straight away, so the next showing finds it.
    sim->addFault({.kind = SimFaultKind::CloseLine, .count = 1, .reopen = true});
    EXPECT_EQ(Controller1->readInput(14), NoValue);
    // The port panel names the device that went.
    EXPECT_EQ(Form1->StatusBar2->panelText(1), dir.filePath(QStringLiteral("com1")) + ": device gone");
    Form1->hide();
    Form1->show();
    EXPECT_EQ(visiblePanels(), "zul20_V12");
    // The 1 is not the register's value, which is 4 * 256 + 12 = 1036. It says that the read
    // worked, where a failed one gives NoValue.
    EXPECT_EQ(Controller1->readInput(14), 1);
}

TEST_F(Startup, AGoneDeviceIsNamedAsGoneUntilItIsBack)
{
    struct Case {
        const char* language;
        const char* gone;
    };
    // clang-format off
    const Case cases[] = {
        {"0", "cihaz bağlantısı kesildi"},
        {"1", "device gone"},
        {"2", "Gerät getrennt"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Written before the start, because the language is read there.
        writeFile("lang.dat", c.language);
        startWithSimulator({.type = 4, .version = 12});
        // The test drives the ticks (no event loop runs the timer).
        const QString gone = dir.filePath(QStringLiteral("com1")) + QStringLiteral(": ") + QString::fromUtf8(c.gone);
        // Without reopen the device stays away until reopenLine is called, so the ticks in between
        // find nothing to open.
        sim->addFault({.kind = SimFaultKind::CloseLine, .count = 1, .reopen = false});
        // This tick's poll sends the request that sets off the fault.
        Form1->Timer1Timer();
        ASSERT_TRUE(Controller1->master().LineLost);
        EXPECT_EQ(Form1->StatusBar2->panelText(1), gone) << c.language;
        // Every tick and every read while it is away says so, not "Timeout Error".
        Form1->Timer1Timer();
        EXPECT_EQ(Form1->StatusBar2->panelText(1), gone);
        EXPECT_EQ(Controller1->readInput(14), NoValue);
        EXPECT_EQ(Form1->StatusBar2->panelText(1), gone);
        EXPECT_EQ(Form1->StatusBar2->panelText(0), "COM1");
        EXPECT_TRUE(Form1->grab().toImage().save(
            outputPath(QStringLiteral("device-gone-%1.png").arg(QString::fromLatin1(c.language)))));
        // Back: the start-up and the poll clear it.
        ASSERT_TRUE(sim->reopenLine());
        // A single tick is enough: it opens the line, repeats the start-up and polls.
        Form1->Timer1Timer();
        EXPECT_FALSE(Controller1->master().LineLost);
        EXPECT_EQ(Form1->StatusBar2->panelText(1), "");
        EXPECT_EQ(Form1->StatusBar2->height(), TStatusBar::BarHeight) << "one line again";
        // QRect::bottom() is y + height - 1, hence the + 1: a bar at y 230 with height 17 has its
        // bottom at 246 and ends at 247.
        EXPECT_EQ(Form1->StatusBar2->geometry().bottom() + 1, Form1->Client->height());
        EXPECT_TRUE(dialogs.messages.empty());
        // The forms go before the simulator they poll; the next case builds both anew.
        destroyForms();
        sim.reset();
    }
}

TEST_F(Startup, AnUnsupportedControllerFoundBySearchingShowsItsBoxOnce)
{
    startWithSimulator({.type = 4, .version = 12});
    // The test drives the ticks (no event loop runs the timer).
    sim->addFault({.kind = SimFaultKind::CloseLine, .count = 1, .reopen = false});
    Form1->Timer1Timer();
    ASSERT_TRUE(Controller1->master().LineLost);

    // What comes back answers with a type code the program does not know:
    // the search goes on, every tick tries again, the box shows once.
    sim->setInput(Input::TypeVersion, 7 * 256 + 12);
    ASSERT_TRUE(sim->reopenLine());
    for (int tick = 0; tick < 4; ++tick) {
        // Cleared before each tick, so that a request found afterwards was sent by this tick and
        // not by an earlier one.
        sim->clearRequests();
        Form1->Timer1Timer();
        EXPECT_FALSE(sim->requests().empty()) << "tick " << tick << " tried the start-up";
        // During a search the timer keeps running with an undefined type, while a start-up outside
        // a search leaves it off.
        EXPECT_TRUE(Form1->Timer1->isActive());
        EXPECT_EQ(visiblePanels(), "");
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Undefined device type");

    // The right controller: found, polled, no further box; the search is over.
    sim->setInput(Input::TypeVersion, 4 * 256 + 12);
    Form1->Timer1Timer();
    EXPECT_EQ(visiblePanels(), "zul20_V12");
    EXPECT_FALSE(Form1->Search.active());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // A later unsupported start-up outside a search shows its box again.
    sim->setInput(Input::TypeVersion, 7 * 256 + 12);
    Form1->hide();
    Form1->show();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_FALSE(Form1->Search.active());
}

TEST_F(Startup, ALongDevicePathIsShownWithItsMiddleElidedAndItsReasonWhole)
{
    const QString device = QStringLiteral("/nonexistent/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    writeFile("comcnf.dat", "03001");
    qputenv("ZUL_COM1", device.toLocal8Bit());
    startProgram();
    const QString whole = QStringLiteral("Comport Error ") + device + QStringLiteral(": no such device");
    EXPECT_EQ(Form1->StatusBar2->panelText(1), whole);
    auto* panel = Form1->StatusBar2->findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->toolTip(), whole);
    // panelText gives the whole text, shownText what the label displays after eliding and line
    // breaks.
    const QString shown = Form1->StatusBar2->shownText(1);
    EXPECT_EQ(panel->text(), shown);
    // The path loses its middle, the rest is whole.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Comport Error\n/nonexist"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("-port0: no such device"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // Each word fits a line, and the bar is as high as its lines.
    for (const QString& word : shown.split(QRegularExpression(QStringLiteral("\\s"))))
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(word), panel->contentsRect().width()) << word.toStdString();
    EXPECT_GT(Form1->StatusBar2->height(), TStatusBar::BarHeight);
    EXPECT_LE(panel->heightForWidth(panel->width()), panel->height());
    const int bottom = Form1->Client->height();
    EXPECT_EQ(Form1->StatusBar2->geometry().bottom() + 1, bottom);
    // The upper bar moves up by what the lower one grows and keeps its own height.
    EXPECT_EQ(Form1->StatusBar1->geometry().bottom() + 1, Form1->StatusBar2->y());
    EXPECT_EQ(Form1->StatusBar1->height(), TStatusBar::BarHeight);
    EXPECT_TRUE(Form1->grab().toImage().save(outputPath(QStringLiteral("long-device-path.png"))));

    // Hovering shows the whole text, also while another window is the active one.
    QWidget other;
    // Placed to the right of the main window, so that it does not cover the panel the mouse moves
    // to.
    other.setGeometry(Form1->frameGeometry().right() + 50, 0, 100, 100);
    other.show();
    other.activateWindow();
    // By default Qt shows tool tips only in the active window, so the hover below proves something
    // only if this one is inactive.
    ASSERT_FALSE(Form1->isActiveWindow());
    QToolTip::hideText();
    QTest::mouseMove(panel, panel->rect().center());
    const std::uint64_t start = MonotonicClock::instance().nowMicros();
    // The tip appears after a delay run by a timer, and qWait lets the event loop handle it. The
    // loop ends as soon as the text is there, or after 3,000,000 microseconds, which is three
    // seconds.
    while (QToolTip::text() != whole && MonotonicClock::instance().nowMicros() - start < 3'000'000)
        QTest::qWait(20);
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();
}

// The widths are measured with the font in use and not given in pixels, so the cases hold for
// whatever font the system has.
TEST(StatusBarText, FitsThePanelByEliding)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const QString path =
        QStringLiteral("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0");
    const QString text = QStringLiteral("Comport Error ") + path + QStringLiteral(": permission denied (only root)");
    const int wide = metrics.horizontalAdvance(text);
    // Room enough, or no part to elide: unchanged (the panel wraps the rest).
    EXPECT_EQ(fitPanelText(text, path, metrics, wide), text);
    EXPECT_EQ(fitPanelText(text, {}, metrics, wide / 4), text);
    // A path that fits the first line with its colon: unchanged; one that
    // fits only a line of its own begins the next one, whole.
    const QString shortText = QStringLiteral("Comport Error /dev/ttyS0: no such device");
    const QString shortPath = QStringLiteral("/dev/ttyS0");
    EXPECT_EQ(fitPanelText(shortText, shortPath, metrics,
                           metrics.horizontalAdvance(QStringLiteral("Comport Error /dev/ttyS0: no"))),
              shortText);
    // This width holds the path with its colon but not "Comport Error" before it. The line break
    // takes the place of the space, so nothing is added or lost.
    EXPECT_EQ(fitPanelText(shortText, shortPath, metrics, metrics.horizontalAdvance(QStringLiteral("/dev/ttyS0: no"))),
              QStringLiteral("Comport Error\n/dev/ttyS0: no such device"));
    // Narrower than the path: it loses its middle, with its colon it fits a line, the rest stays whole.
    for (const int width :
         {metrics.horizontalAdvance(path), wide / 3, metrics.horizontalAdvance(QStringLiteral("/dev/s…port0:"))}) {
        // The first width is exactly the path's, which leaves no room for the colon, so even there
        // the path is shortened. The last is the narrowest and still keeps the beginning "/dev/"
        // and the end "port0:".
        const QString shown = fitPanelText(text, path, metrics, width);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Comport Error\n/dev/"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("port0: permission denied (only root)"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        // The second line up to its first space, which is the shortened path with its colon, such
        // as "/dev/s…port0:".
        const QString part = shown.split(QLatin1Char('\n'))[1].split(QLatin1Char(' '))[0];
        EXPECT_LE(metrics.horizontalAdvance(part), width) << part.toStdString();
    }
}
