// The poll tick and the front panel of the real main window against the simulator.
#include "GuiFixture.h"

#include "login/TPasswordDlg.h"
#include "main/PanelWidgets.h"
#include "main/TForm1.h"
#include "main/Variants.h"
#include "pages/InputPage.h"
#include "pages/SetPage.h"
#include "platform/ScreenCursor.h"
#include "tests/support/LedTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// clang-format off
enum Input {
    // Input register addresses for setStatus. The newer poll reads 24 registers from address 0, so
    // CT at 23 is the last one it reaches; the older poll of 23 registers stops just before it.
    PV = 0, POWER = 1, SV = 2, MODULES = 3, LEDWORD = 6, DISPLAYWORD = 7, PVDEC = 8, RAMPSOAK = 9, TOPMODE = 11,
    BOTTOMMODE = 12, CT = 23
};
// clang-format on

template <typename T = QWidget>
T* widget(const char* name)
{
    // A name that is not found is recorded with EXPECT, since ASSERT needs a void function, and
    // the null pointer is still returned. A test that must not go on without the widget asserts on
    // the result itself.
    T* w = Form1->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The captions of a display, digit 3 first, with its visible points: "12.34".
std::string shown(const char* prefix, const char* suffix = "_V12", const char* pointPrefix = nullptr)
{
    // Builds the label names from prefix, position and suffix. With "top2" the digits are
    // top2_3_V12 down to top2_0_V12 and the points top2p_2_V12 down to top2p_0_V12. The point
    // after digit i carries the number i - 1, so 1234 with only top2p_0_V12 visible gives "123.4".
    const std::string p = prefix;
    const std::string pp = pointPrefix ? pointPrefix : p + "p";
    std::string s;
    for (int i = 3; i >= 0; --i) {
        const std::string digit = p + "_" + std::to_string(i) + suffix;
        s += widget<QLabel>(digit.c_str())->text().toStdString();
        if (i > 0) {
            const std::string point = pp + "_" + std::to_string(i - 1) + suffix;
            // isHidden() tells whether the point itself was hidden, so the result does not depend
            // on the panel or the window around it being on screen.
            if (!widget(point.c_str())->isHidden())
                s += ".";
        }
    }
    return s;
}

QColor led(const char* name)
{
    return ledColour(widget(name));
}

const QColor Silver = ledQColor(LedColour::Silver), BtnFace = ledQColor(LedColour::BtnFace),
             Lime = ledQColor(LedColour::Lime), Red = ledQColor(LedColour::Red), Yellow = ledQColor(LedColour::Yellow);

// The defaults give a switching output in the first slot and nothing in the second. That is the
// combination the mode 3 test relies on to have no module that could deliver a new value.
SimOptions controller(int type, int version, int io1 = ControllerModel::SwitchingOutput,
                      int io2 = ControllerModel::NoModule)
{
    SimOptions o;
    o.type = type;
    o.version = version;
    o.io1 = io1;
    o.io2 = io2;
    o.baud = 19200; // every start-up reads all pages: the faster line
    return o;
}

// Stops the poll timer after the start-up, so that a tick happens only where a test calls
// Timer1Timer(). The request counts and the "before and after" comparisons depend on that. Tests
// that check whether the poll is running start the timer again themselves.
class PanelTick : public GuiTest {
protected:
    // The program started against the simulator; the tests then tick by hand.
    void startWindow(const SimOptions& options)
    {
        // Returns with the start-up done. The active timer is the sign that it got as far as
        // polling, so it is checked before the timer is stopped.
        startWithSimulator(options);
        ASSERT_TRUE(Form1->Timer1->isActive()) << "the start-up did not reach the poll";
        Form1->Timer1->stop();
    }

    // Changes just the registers named; the others keep their values from earlier calls, so a
    // second call in a test can be a small change to the first. Negative values go in as 16-bit
    // two's complement: -5 becomes 65531.
    void setStatus(std::initializer_list<std::pair<Input, int>> values)
    {
        for (auto [reg, value] : values)
            sim->setInput(reg, std::uint16_t(value));
    }
};

TEST_F(PanelTick, DrawsTheSimulatorsRegisters)
{
    startWindow(controller(4, 12)); // zul20_V12
    ASSERT_EQ(Form1->shownVariant(), Panel::Zul20V12);
    // In this variant's layout 0x8004 lights SV (high byte, bit 7) and O1 (low byte, bit 2). One
    // decimal turns 1234 into 123.4, and 567 is filled up with a zero to 056.7.
    setStatus({{PV, 1234}, {SV, 567}, {PVDEC, 1}, {TOPMODE, 0}, {BOTTOMMODE, 0}, {DISPLAYWORD, 0}, {LEDWORD, 0x8004}});

    // Drops the start-up's traffic, so that the requests counted below are those of this one tick.
    sim->clearRequests();
    Form1->Timer1Timer();

    EXPECT_EQ(shown("top2"), "123.4");
    EXPECT_EQ(shown("bot2"), "056.7");
    EXPECT_TRUE(widget("minus_top2_V12")->isHidden());
    EXPECT_TRUE(widget("minus_bot2_V12")->isHidden());
    // Goes through all the LED kinds, not just the two lit ones, so a bit that lights a wrong LED
    // shows up. The unlit O2 and O3 have the button face colour, the other unlit ones silver.
    for (const char* kind : LedKindNames) {
        const std::string name = std::string(kind) + "2led_V12";
        SCOPED_TRACE(name);
        const QColor expected = name == "sv2led_V12"                             ? Lime
                                : name == "o12led_V12"                           ? Red
                                : (name == "o22led_V12" || name == "o32led_V12") ? BtnFace
                                                                                 : Silver;
        EXPECT_EQ(led(name.c_str()), expected);
    }
    EXPECT_EQ(Form1->panelFlags().LedFlags, (std::array<std::uint8_t, 4>{0, 0, 0, 1}));

    // One status read of 24 registers from address 0, then holding register 166.
    const auto requests = sim->requests();
    // An ASSERT, because both entries are indexed next. The first six bytes of a request are the
    // device address, the function (4 input, 3 holding registers), the start address and the
    // count, high byte first; the check bytes behind them are not compared.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(std::vector<std::uint8_t>(requests[0].bytes.begin(), requests[0].bytes.begin() + 6),
              (std::vector<std::uint8_t>{1, 4, 0, 0, 0, 24}));
    EXPECT_EQ(std::vector<std::uint8_t>(requests[1].bytes.begin(), requests[1].bytes.begin() + 6),
              (std::vector<std::uint8_t>{1, 3, 0, 166, 0, 1}));

    // A negative number shows the minus of all nine top displays.
    setStatus({{PV, -5}});
    // PVDEC is still 1 from the first setStatus, so -5 is drawn as its magnitude, 000.5, and the
    // sign is left to the separate minus label.
    Form1->Timer1Timer();
    EXPECT_EQ(shown("top2"), "000.5");
    for (const char* minus : {"minus_top2_V12", "minus_top2", "minus_top25", "minus_top52_V12", "minus_top5"})
        EXPECT_FALSE(widget(minus)->isHidden()) << minus;
    // The set value is still 567, so the minus of a bottom display has to stay hidden while those
    // of the top are shown.
    EXPECT_TRUE(widget("minus_bot25")->isHidden());
}

TEST_F(PanelTick, OlderVariantReads23RegistersAndTakesTheOlderLayout)
{
    startWindow(controller(4, 9)); // zul20, software version 9
    ASSERT_EQ(Form1->shownVariant(), Panel::Zul20);
    // The same LED word as in the zul20_V12 test, to show that the layout differs: here 0x8004
    // means MAN and O2, there SV and O1. CT gets a value that must not arrive.
    setStatus({{LEDWORD, 0x8004}, {CT, 77}});

    sim->clearRequests();
    Form1->Timer1Timer();

    const auto requests = sim->requests();
    ASSERT_FALSE(requests.empty());
    // Byte 5 is the low byte of the register count. With 23 registers the read ends at address 22,
    // so CT at 23 is not fetched and CtCurrent stays 0 although the simulator holds 77.
    EXPECT_EQ(requests[0].bytes[5], 23);
    EXPECT_EQ(Controller1->pollValues().CtCurrent, 0);
    EXPECT_EQ(led("man2led"), Yellow);
    EXPECT_EQ(led("o22led"), Red);
    EXPECT_EQ(led("o32led"), BtnFace);
    EXPECT_EQ(led("sv2led"), Silver);
    EXPECT_EQ(led("o12led"), Silver);
}

TEST_F(PanelTick, CirclesChangeTheirBrush)
{
    // Software version 9 as in the zul20 test, yet this type takes the newer LED layout: the
    // version alone does not decide it.
    startWindow(controller(5, 9)); // zul30
    ASSERT_EQ(Form1->shownVariant(), Panel::Zul30);
    setStatus({{LEDWORD, 0x0804}}); // newer layout: RAMP (hi bit 3) and O1 (lo bit 2)
    Form1->Timer1Timer();
    EXPECT_TRUE(qobject_cast<LedCircle*>(widget("ramp3led")));
    EXPECT_EQ(led("ramp3led"), Yellow);
    EXPECT_EQ(led("o13led"), Red);
    // An unlit circle has the button face colour, where the unlit SV caption of zul20 is silver.
    EXPECT_EQ(led("sv3led"), BtnFace);
}

TEST_F(PanelTick, DisplayWithNothingNewStillTakesThePvPoints)
{
    startWindow(controller(4, 12)); // zul20_V12, a switching output and no second module
    // Bottom mode 4 shows the CT value with one decimal of its own: 123 becomes 012.3 although
    // PVDEC is 2. This sets up digits and a point position that the next tick can be told apart
    // from.
    setStatus({{PVDEC, 2}, {BOTTOMMODE, 4}, {CT, 123}, {TOPMODE, 0}, {PV, 5}, {DISPLAYWORD, 0}});
    Form1->Timer1Timer();
    ASSERT_EQ(shown("bot2"), "012.3");

    // Mode 3 without an analog-input or CT module keeps the digits; the points follow d.
    setStatus({{BOTTOMMODE, 3}, {CT, 456}});
    Form1->Timer1Timer();
    EXPECT_EQ(shown("bot2"), "01.23");
    EXPECT_EQ(shown("top2"), "00.05");
}

// One way for a read to fail. The value is handed to the simulator together with the kind of
// fault.
struct FailureCase {
    const char* name;
    SimFaultKind kind;
    int value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedRead : public PanelTick, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRead, LeavesThePanelAsItWas)
{
    startWindow(controller(4, 12));
    // The good tick that the failed one is measured against: 12.34 above, 05.67 below, SV lit and
    // O1 dark.
    setStatus({{PV, 1234}, {SV, 567}, {PVDEC, 2}, {LEDWORD, 0x8000}});
    Form1->Timer1Timer();
    ASSERT_EQ(shown("top2"), "12.34");

    // Every one of these differs from the first set in its value, sign, point or LED, so a panel
    // updated even in part from the failed read would be noticed.
    setStatus({{PV, -42}, {SV, 9}, {PVDEC, 0}, {LEDWORD, 0x0004}});
    SimFault fault;
    fault.kind = GetParam().kind;
    fault.value = GetParam().value;
    // One fault only: it is used up by the next read, and the tick after that gets a good answer.
    fault.count = 1;
    fault.scope = SimFaultScope::Reads;
    sim->addFault(fault);
    sim->clearRequests();
    Form1->Timer1Timer();

    // A successful tick sends two requests, the status read and holding register 166. A single one
    // shows that the second was not sent and the failed read was not repeated within the tick.
    EXPECT_EQ(sim->requests().size(), 1u) << "the tick ends after the failed status read";
    EXPECT_EQ(shown("top2"), "12.34");
    EXPECT_EQ(shown("bot2"), "05.67");
    EXPECT_TRUE(widget("minus_top2_V12")->isHidden());
    EXPECT_EQ(led("sv2led_V12"), Lime);
    EXPECT_EQ(led("o12led_V12"), Silver);
    EXPECT_EQ(Controller1->pollValues().ProcessValue, 1234);

    // The new values were in the simulator all the time, so the next tick shows them without a
    // further change: -42 with no decimals is 0042, no point, with the minus visible.
    Form1->Timer1Timer();
    EXPECT_EQ(shown("top2"), "0042");
    EXPECT_FALSE(widget("minus_top2_V12")->isHidden());
    EXPECT_EQ(led("o12led_V12"), Red);
}

// The last argument names the test instances after the case. GoogleTest takes only letters, digits
// and underscores there, so a new case needs such a name, and one not used yet.
INSTANTIATE_TEST_SUITE_P(Panel, FailedRead,
                         ::testing::Values(FailureCase{"exception", SimFaultKind::Exception, 4},
                                           FailureCase{"crc", SimFaultKind::BadCrc, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTick, TwoPageRequestsAreServedInTwoTicks)
{
    startWindow(controller(4, 12));
    // The input type page is requested first, yet the set page opens first below: the order of
    // serving does not come from the order of asking.
    Form1->PageRequest[TForm1::InputTypePageItem] = 1;
    Form1->PageRequest[TForm1::SetPageItem] = 1;
    // startWindow() stopped the timer. It has to run here, or the check that opening a page stops
    // it would pass without proving anything.
    Form1->Timer1->start();

    Form1->Timer1Timer();
    EXPECT_TRUE(set_page->isVisible());
    EXPECT_FALSE(input_page->isVisible());
    EXPECT_FALSE(Form1->Timer1->isActive());
    // Only the request that was served is cleared. The other one waits in its slot until a tick
    // after the first page is closed.
    EXPECT_EQ(Form1->PageRequest[TForm1::SetPageItem], 0);
    EXPECT_EQ(Form1->PageRequest[TForm1::InputTypePageItem], 1);

    set_page->close();
    EXPECT_TRUE(Form1->Timer1->isActive()) << "closing the page starts the poll again";

    Form1->Timer1Timer();
    EXPECT_TRUE(input_page->isVisible());
    EXPECT_FALSE(Form1->Timer1->isActive());
    EXPECT_EQ(Form1->PageRequest[TForm1::InputTypePageItem], 0);
    input_page->close();
}

TEST_F(PanelTick, KeyPictureAsksTheNextTickForTheLogin)
{
    startWindow(controller(4, 12));
    auto* key = widget<QLabel>("Image16");
    // The click itself opens nothing. It leaves a request and shows the hourglass; the dialog
    // comes from the tick, when no poll exchange is under way.
    QTest::mouseClick(key, Qt::LeftButton);
    EXPECT_EQ(Form1->LoginRequest, 1);
    EXPECT_TRUE(hourglassShown());
    EXPECT_FALSE(PasswordDlg->isVisible());

    // Started so that the check below can tell the login, which leaves the poll running, from a
    // page, which stops it.
    Form1->Timer1->start();
    Form1->Timer1Timer();
    EXPECT_TRUE(PasswordDlg->isVisible());
    EXPECT_EQ(Form1->LoginRequest, 0);
    EXPECT_TRUE(Form1->Timer1->isActive()) << "the login leaves the poll running";
    const QRect main = Form1->frameGeometry();
    const QRect dialog = PasswordDlg->frameGeometry();
    // Centred on the main window's outer frame, with integer halves: a window at x 100, 400 wide,
    // puts a dialog 200 wide at x 200.
    EXPECT_EQ(dialog.x(), main.x() + (main.width() - dialog.width()) / 2);
    EXPECT_EQ(dialog.y(), main.y() + (main.height() - dialog.height()) / 2);
    PasswordDlg->hide();
    // The hourglass set by the click belongs to the whole application, so it is put back here and
    // does not reach the next test.
    setDefaultCursor();
}

TEST_F(PanelTick, Zul25ShowsImage19OverTheHiddenKeys)
{
    startWindow(controller(13, 12));
    ASSERT_EQ(Form1->shownVariant(), Panel::Zul25);
    auto* under = widget("Image7");
    QWidget* panel = Form1->VariantPanels[Panel::Zul25];
    // QTest::mouseClick delivers to the widget it is given, even one that is covered. childAt() is
    // what proves that a user clicking on the middle of Image7 really hits Image19.
    EXPECT_EQ(panel->childAt(under->geometry().center()), widget("Image19"));
    QTest::mouseClick(widget("Image19"), Qt::LeftButton);
    EXPECT_EQ(Form1->LoginRequest, 1);
    setDefaultCursor();
}

TEST_F(PanelTick, IoMenuItemsFollowTheModulesAndRegister166)
{
    startWindow(controller(4, 12));
    sim->setHolding(166, 0);
    // The high byte is the code of IO1 and the low byte that of IO2: 0x0E0A gives 14 and 10. Code
    // 14 hides its menu item and 10 shows it; holding register 166 at 0 shows the IO3 item.
    setStatus({{MODULES, 0x0E0A}});
    Form1->Timer1Timer();
    EXPECT_EQ(Controller1->state().ModuleCodeIO1, 14);
    EXPECT_EQ(Controller1->state().ModuleCodeIO2, 10);
    EXPECT_FALSE(Form1->pageItem(TForm1::Io1PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_TRUE(Form1->pageItem(TForm1::Io3PageItem)->isVisible());

    // The opposite case: 166 at 2 hides the IO3 item, and 0x000E puts code 0 in IO1 and 14 in IO2,
    // both of which hide their items.
    sim->setHolding(166, 2);
    setStatus({{MODULES, 0x000E}});
    Form1->Timer1Timer();
    EXPECT_FALSE(Form1->pageItem(TForm1::Io1PageItem)->isVisible());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io2PageItem)->isVisible());
    EXPECT_FALSE(Form1->pageItem(TForm1::Io3PageItem)->isVisible());
}

// The nine fronts after a tick, each drawn into a picture of the window
// (written to the test output for looking at): the lit LEDs show their on
// colour at their places, the others their off colour, and the digits of
// both displays are lit.
// The brightest pixel of the area. Text on black is drawn antialiased: its
// pixels are the text's colour scaled by their coverage.
QColor brightest(const QImage& image, const QRect& area)
{
    // Brightness is the sum of the three channels. Starting from black means that an empty or
    // wholly black area returns black, which fails the colour check that follows.
    QColor best(0, 0, 0);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > best.red() + best.green() + best.blue())
                best = c;
        }
    return best;
}

// Whether a pixel is the colour at some coverage of at least 40 %.
bool ofColour(const QColor& pixel, const QColor& colour)
{
    // Compares the ratio of the channels, not their size. Against (255, 0, 0) a pixel (128, 0, 0)
    // is the same red at half coverage and passes; (90, 0, 0) is below 40 % and fails. The colour
    // must not be black: with top at 0 every pixel would match.
    const int top = std::max({colour.red(), colour.green(), colour.blue()});
    const int got = std::max({pixel.red(), pixel.green(), pixel.blue()});
    if (got * 10 < top * 4)
        return false;
    // The test |p - c * got / top| <= 12 multiplied by top, to stay in integers. Against pure red,
    // (128, 20, 0) fails: green is 20 levels off where 12 are allowed.
    const auto close = [&](int p, int c) { return std::abs(p * top - c * got) <= 12 * top; };
    return close(pixel.red(), colour.red()) && close(pixel.green(), colour.green()) &&
           close(pixel.blue(), colour.blue());
}

// Whether some pixel of the area is the colour at full strength, within the tolerance.
bool anyPixel(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40)
{
    // Half-covered edge pixels do not count here. With the default tolerance pure red is matched
    // down to (215, 40, 40), so a digit needs at least one solid pixel. QRect's bottom() and
    // right() are the last row and column inside, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

// Coordinates in Form1, because the picture is grabbed from Form1. They can be used as pixel
// positions as long as the grab has one pixel for each unit of the window.
QRect inWindow(QWidget* w)
{
    return QRect(w->mapTo(Form1, QPoint(0, 0)), w->size());
}

TEST_F(PanelTick, EachOfTheNineFrontsDrawsItsLedsAndDigits)
{
    struct Case {
        const char* panel;
        int type, version;
        QSize client;
    };
    // clang-format off
    const Case cases[] = {
        {"zul20", 4, 9, {220, 247}},       {"zul52", 10, 9, {220, 447}},      {"zul30", 5, 9, {220, 247}},
        {"zul50", 6, 9, {220, 247}},       {"zul25", 13, 12, {400, 247}},     {"zul20_V12", 4, 12, {220, 247}},
        {"zul52_V12", 10, 12, {220, 447}}, {"zul30_V12", 5, 12, {220, 247}}, {"zul50_V12", 6, 12, {220, 270}},
    };
    // clang-format on
    const std::array<LedKind, 3> lit{O1, Sv, Ramp};
    // Started once with the first case; the loop then switches the running window from variant to
    // variant, so a front also has to draw correctly after another one was shown.
    startWindow(controller(cases[0].type, cases[0].version));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const VariantLedRow& leds = VariantLedTable[i];
        // The cases are paired with VariantLedTable by position. This stops the test when the two
        // orders drift apart, before LEDs are compared with the wrong row.
        ASSERT_STREQ(leds.panel, c.panel);
        SCOPED_TRACE(c.panel);
        // As the start-up identifies this controller and shows its variant.
        sim->setInput(14, std::uint16_t(c.type * 256 + c.version));
        Controller1->setIdentity(c.type, c.version);
        ASSERT_TRUE(Form1->showVariantFor(c.type, c.version));
        ASSERT_EQ(Form1->shownVariant(), leds.variant);
        // No decimals, so the displays read 1234 and 5678 without a point. The LED word is built
        // from the variant's own row, so the same three kinds light up whichever bit layout the
        // variant has.
        setStatus({{PV, 1234},
                   {SV, 5678},
                   {PVDEC, 0},
                   {BOTTOMMODE, 0},
                   {TOPMODE, 0},
                   {DISPLAYWORD, 0},
                   {LEDWORD, ledWordLighting(leds, lit)}});
        Form1->Timer1Timer();
        EXPECT_EQ(shown((std::string("top") + leds.code).c_str(), leds.suffix), "1234");
        EXPECT_EQ(shown((std::string("bot") + leds.code).c_str(), leds.suffix), "5678");

        // The variant number indexes the front pictures, the variant panels and, further down, the
        // rows of digit panels.
        const int index = leds.variant;
        EXPECT_FALSE(Form1->FrontPictures[std::size_t(index)]->pixmap().isNull()) << "front picture not loaded";
        for (auto* key : Form1->VariantPanels[std::size_t(index)]->findChildren<KeyPicture*>())
            EXPECT_FALSE(key->pixmap().isNull()) << key->objectName().toStdString();
        EXPECT_EQ(Form1->Client->size(), c.client);

        const QImage image = Form1->grab().toImage();
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("%1.png").arg(QString::fromLatin1(c.panel)))));
        for (const LedBitRow& led : LedBitTable) {
            const std::string name = std::string(LedKindNames[std::size_t(led.kind)]) + leds.code + "led" + leds.suffix;
            QWidget* w = widget(name.c_str());
            // widget() only records a missing name; the pointer is used right after, so the test
            // has to end here.
            ASSERT_TRUE(w);
            const bool on = std::find(lit.begin(), lit.end(), led.kind) != lit.end();
            const QColor expected = ledQColor(on ? led.on : offColourOf(leds, led.kind));
            const QRect area = inWindow(w);
            // A circle is filled with its colour, so its centre pixel can be compared exactly. A
            // caption has no pixel that is sure to lie on a stroke, so its brightest one is taken.
            if (leds.circles) {
                EXPECT_EQ(image.pixelColor(area.center()), expected) << name;
            } else {
                // The caption in the LED's colour; silver text is never brighter than silver.
                const QColor best = brightest(image, area);
                EXPECT_TRUE(ofColour(best, expected)) << name << " drawn in " << best.name().toStdString();
                // ofColour() goes by ratios, so white would pass as silver. The upper limit on red
                // catches a caption drawn too bright.
                if (!on && expected == Silver) {
                    EXPECT_LE(best.red(), Silver.red()) << name;
                }
            }
        }
        // DigitPanels holds the nine bottom displays first and the nine top ones after them, hence
        // 9 + index for the red digits and index for the green.
        for (int digit = 0; digit < 4; ++digit) {
            EXPECT_TRUE(
                anyPixel(image, inWindow(Form1->DigitPanels[std::size_t(9 + index)][std::size_t(digit)]), Qt::red))
                << "top digit " << digit;
            EXPECT_TRUE(
                anyPixel(image, inWindow(Form1->DigitPanels[std::size_t(index)][std::size_t(digit)]), Qt::green))
                << "bottom digit " << digit;
        }
    }
}

} // namespace

namespace {

// The lit pixels of a digit panel drawn on the black of its display: the
// columns that hold any, and the first and last row that do.
struct LitPixels {
    // One entry for each pixel column. top and bottom stay at -1 when nothing is lit.
    std::vector<bool> columns;
    int top = -1, bottom = -1;
    int runs() const
    {
        // Counts the columns where a lit stretch begins: 0110110 gives 2. Two characters with a
        // dark column between them are therefore two runs, and touching ones are one. The test for
        // x == 0 keeps columns[x - 1] in range.
        int n = 0;
        for (std::size_t x = 0; x < columns.size(); ++x)
            n += columns[x] && (x == 0 || !columns[x - 1]);
        return n;
    }
};

LitPixels litPixels(QLabel* panel, const QString& text, bool red)
{
    // The text stays in the label afterwards, so successive calls on one panel also test the
    // change from one text to the next.
    panel->setText(text);
    QImage image(panel->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    panel->render(&image);
    LitPixels lit;
    lit.columns.assign(std::size_t(image.width()), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int own = red ? c.red() : c.green(), other = red ? c.green() : c.red();
            // Takes strong pixels of the display's own colour only. Faint antialiased edges would
            // otherwise close the gap between two characters or make one look cut.
            if (own > 160 && other < 60) {
                lit.columns[std::size_t(x)] = true;
                // Rows are visited from the top down, so the first hit fixes top and the latest
                // one leaves bottom.
                lit.top = lit.top < 0 ? y : lit.top;
                lit.bottom = y;
            }
        }
    return lit;
}

} // namespace

class DigitPanel : public GuiTest {};

TEST_F(DigitPanel, TwoCharactersFitTheirPanelBothWhole)
{
    createTestForms();
    struct Case {
        int row; // of DigitPanels
        bool red;
        const char* name;
    };
    // clang-format off
    const Case cases[] = {
        {Panel::Zul52V12, false, "bottom of zul52_V12"}, {9 + Panel::Zul25, true, "top of zul25"},
        {Panel::Zul20, false, "bottom of zul20"},        {9 + Panel::Zul50V12, true, "top of zul50_V12"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Digit 3 is the leftmost position and digit 0 the units; both have to take two
        // characters.
        QLabel* digit3 = Form1->DigitPanels[std::size_t(c.row)][3];
        QLabel* digit0 = Form1->DigitPanels[std::size_t(c.row)][0];
        const LitPixels eight = litPixels(digit3, QStringLiteral("8"), c.red);
        // The basis for the counts below: a single 8 has to be one unbroken run, or two runs would
        // not mean two characters.
        ASSERT_EQ(eight.runs(), 1) << c.name;
        // Segment numbers 10 to 15 in the units digit, a value's ten thousands in digit 3.
        const std::pair<QLabel*, const char*> shown[] = {{digit0, "10"}, {digit0, "11"}, {digit0, "12"},
                                                         {digit0, "13"}, {digit0, "14"}, {digit0, "15"},
                                                         {digit3, "12"}, {digit3, "32"}, {digit3, "65"}};
        for (const auto& [panel, text] : shown) {
            const LitPixels two = litPixels(panel, QString::fromLatin1(text), c.red);
            const std::string what = std::string(c.name) + " \"" + text + "\"";
            EXPECT_EQ(two.runs(), 2) << what << ": both characters, apart";
            // A lit first or last column means that the character touches the border, where part
            // of it may be missing.
            EXPECT_FALSE(two.columns.front()) << what << ": cut at the left edge";
            EXPECT_FALSE(two.columns.back()) << what << ": cut at the right edge";
            // Characters with a top and a bottom segment reach as high and as low as an 8.
            if (std::string_view(text).find_first_of("023568") != std::string_view::npos) {
                EXPECT_NEAR(two.top, eight.top, 1) << what << ": as tall as one digit";
                EXPECT_NEAR(two.bottom, eight.bottom, 1) << what;
            }
        }
        // One character keeps the whole panel.
        const LitPixels one = litPixels(digit0, QStringLiteral("8"), c.red);
        EXPECT_EQ(one.columns, eight.columns) << c.name;
    }
}

class KeyPictures : public GuiTest {};

TEST_F(KeyPictures, OnlyTheKeysOfTheVariantTableLogInAndEachShowsP)
{
    struct Case {
        int variant;
        std::vector<const char*> login, inert;
    };
    // clang-format off
    const Case cases[] = {
        {Panel::Zul20, {"program_buton4"}, {}},
        {Panel::Zul52, {"Image4"}, {"Image2", "Image5", "Image6"}},
        {Panel::Zul30, {"Image1"}, {}},
        {Panel::Zul50, {"Image3"}, {}},
        {Panel::Zul25, {"Image7", "Image19"}, {"Image8", "Image9", "Image10"}},
        {Panel::Zul20V12, {"Image16"}, {}},
        {Panel::Zul52V12, {"Image12"}, {"Image13", "Image14", "Image15"}},
        {Panel::Zul30V12, {"Image17"}, {}},
        {Panel::Zul50V12, {"Image18"}, {}},
    };
    // clang-format on
    createTestForms();
    // Loaded from the same resource path the P key is expected to show; the assertion keeps a
    // missing resource from being compared as an empty picture.
    const QImage programKey = QPixmap(QStringLiteral(":/pictures/key_prog.jpg")).toImage();
    ASSERT_FALSE(programKey.isNull());
    for (const Case& c : cases) {
        QFrame* panel = Form1->VariantPanels[std::size_t(c.variant)];
        Form1->showVariant(c.variant);
        // The exact count makes a key that is in neither list fail here, so a new key has to be
        // entered as one that logs in or one that does not.
        EXPECT_EQ(int(panel->findChildren<KeyPicture*>().size()), int(c.login.size() + c.inert.size()))
            << panel->objectName().toStdString();
        for (const char* name : c.login) {
            auto* key = panel->findChild<KeyPicture*>(QString::fromLatin1(name));
            ASSERT_TRUE(key) << name;
            // A click sets the request and no tick runs here to take it back, so without the reset
            // the previous key's 1 would count for this one.
            Form1->LoginRequest = 0;
            QTest::mouseClick(key, Qt::LeftButton);
            EXPECT_EQ(Form1->LoginRequest, 1) << name;
            EXPECT_EQ(key->pixmap().toImage(), programKey) << name << " shows the P key";
        }
        for (const char* name : c.inert) {
            auto* key = panel->findChild<KeyPicture*>(QString::fromLatin1(name));
            ASSERT_TRUE(key) << name;
            // Starts from 0 so that a request made by an inert key would be seen.
            Form1->LoginRequest = 0;
            QTest::mouseClick(key, Qt::LeftButton);
            EXPECT_EQ(Form1->LoginRequest, 0) << name;
            EXPECT_NE(key->pixmap().toImage(), programKey) << name;
        }
    }
    setDefaultCursor();
}
