// The general page against the simulated controller: its tabs, gates, row
// moves, clamps, writes, list load, masking and access.
#include "PageFaultFixture.h"

#include "pages/GennPage.h"
#include "pages/SetPage.h"
#include "paramset/OperationScope.h"
#include "rules/RangeMessages.h"
#include "sim/SimConfigs.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using namespace GennPageRules;

namespace {

// Short names for the module codes that input register 3 reports for the slots IO1 and IO2. They
// decide which optional rows the page shows.
constexpr int None = ControllerModel::NoModule;
constexpr int Switching = ControllerModel::SwitchingOutput;
// A second code for a switching output. The valve rows do not accept it in IO1; only the plain
// switching code brings them up.
constexpr int SwitchingB = ControllerModel::SwitchingOutputB;
constexpr int AnalogIn = ControllerModel::AnalogInput;
constexpr int AnalogOut = ControllerModel::AnalogOutput;

// Sets registers in the simulated controller, lets the page read or write, and compares the rows
// or the simulator's request log. Showing the page reads the controller, so registers have to be
// set before openOn(), and the log is cleared just before the step under test.
class GennPageSim : public PageFaultTest {
protected:
    ParameterRow& row(Row r) { return genn_page->row(r); }
    // Rows with free text are reached through edit(), those with a list (BAUD, PRTY, STPB, LDEF,
    // AFLT) through box().
    QLineEdit* edit(Row r) { return row(r).edit; }
    QComboBox* box(Row r) { return row(r).box; }
    // Packs both codes into input register 3, IO1 in the high byte and IO2 in the low one: codes 1
    // and 2 would give 1 * 256 + 2 = 258. A code for IO2 above 255 would spill into IO1's byte.
    void setModules(int io1, int io2) { sim->setInput(3, std::uint16_t(io1 << 8 | io2)); }
    // The page as the poll tick opens it on one tab.
    void openOn(Tab tab)
    {
        // The tab is chosen before the show, so the page comes up on it with the other tabs
        // hidden.
        genn_page->showOnlySheet(tab);
        genn_page->show();
    }
    // Ends a showing and leaves the poll timer stopped, so that no tick adds requests to the log
    // or opens a page between two steps.
    void closePage()
    {
        genn_page->close();
        Form1->Timer1->stop();
    }
    // The list lines are kept by the set page, and the general page takes its values from there. A
    // failed ASSERT ends only this helper, not the calling test.
    void load(const QStringList& lines)
    {
        set_page->setListLines(lines);
        ASSERT_TRUE(genn_page->LoadPageFromList());
    }
};

} // namespace

TEST_F(GennPageSim, CommPageRequestShowsOnlyThatTabAndItsWriteSendsTheSerialSettings)
{
    SimOptions options = controller(12, Switching, None);
    options.baud = 9600; // the page shows the controller's own serial settings
    startLinked(options);
    Controller1->setLanguage(1);
    // The request flag and a direct call of the timer's handler stand for the menu choice and the
    // next poll tick, without waiting for the timer.
    Form1->PageRequest[TForm1::CommPageItem] = 1;
    Form1->Timer1Timer();
    ASSERT_FALSE(genn_page->isHidden());
    EXPECT_EQ(genn_page->windowTitle(), QStringLiteral("Comm Page"));
    EXPECT_FALSE(genn_page->PageControl1->isTabVisible(GennTab));
    EXPECT_TRUE(genn_page->PageControl1->isTabVisible(CommTab));
    EXPECT_FALSE(genn_page->PageControl1->isTabVisible(PassTab));
    EXPECT_EQ(genn_page->activeTab(), CommTab);
    EXPECT_EQ(genn_page->PageControl1->tabText(CommTab), QStringLiteral("Comm Page"));
    // The number in this caption is 124 while the row's register is 123, as the write below shows,
    // so the caption must not be used as an address.
    EXPECT_EQ(row(SADR).caption->text(), QStringLiteral("124 - Slave Address"));
    EXPECT_EQ(edit(SADR)->text(), QStringLiteral("1"));
    EXPECT_EQ(box(BAUD)->currentText(), QStringLiteral("3-9600"));

    // Drops the requests of the page's opening, so that the log holds those of the click alone.
    sim->clearRequests();
    genn_page->download_current->click();
    // Nothing was edited, so the four settings go out in register order: address 1, baud rate
    // position 3 (9600), no parity, one stop bit.
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{123, 1}, {124, 3}, {125, 0}, {126, 0}}));
    closePage();

    // The other two requests, in German.
    Controller1->setLanguage(2);
    Form1->PageRequest[TForm1::PassPageItem] = 1;
    Form1->Timer1Timer();
    EXPECT_EQ(genn_page->windowTitle(), QStringLiteral("Paßworteinstellung"));
    EXPECT_EQ(genn_page->activeTab(), PassTab);
    sim->clearRequests();
    genn_page->download_current->click();
    // The button writes the active tab only: the two passwords and none of the serial settings.
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{127, 128}));
    closePage();
    Form1->PageRequest[TForm1::GennConfPageItem] = 1;
    Form1->Timer1Timer();
    EXPECT_EQ(genn_page->windowTitle(), QStringLiteral("Sollwert Einstellbegrenzung"));
    EXPECT_EQ(row(LDEF).caption->text(), QStringLiteral("181 - Load defaults on startup"));
    EXPECT_EQ(box(AFLT)->itemText(1), QStringLiteral("1 - Medium"));
    closePage();
}

// The optional rows follow the modules: an analog input in either slot brings up the second
// sensor, and valve control with a switching output in IO1 the valve rows. The same page object
// runs through all cases, so rows must also hide again and move back to their places.
TEST_F(GennPageSim, SecondSensorRowsByModuleAndValveRowsInTheirPlaces)
{
    struct Case {
        int io1;
        int io2;
        // 0 is no valve control; both 1 and 2 bring up the valve rows.
        int valve; // holding 166
        bool secondSensor;
        bool valveRows;
        bool valveBelow; // under SUU2, else in SUL2's and SUU2's places
    };
    // clang-format off
    const Case cases[] = {
        {Switching, None, 0, false, false, false},
        {Switching, None, 1, false, true, false},
        {Switching, AnalogIn, 2, true, true, true},
        {Switching, AnalogIn, 0, true, false, false},
        {AnalogIn, None, 1, true, false, false}, // IO1 not a switching output
        {AnalogIn, Switching, 0, true, false, false},
    };
    // clang-format on
    startLinked(controller(12, Switching, None));
    // A negative value is stored as its 16-bit pattern, 65486 for -50, and the page has to read it
    // as signed to show -0.50.
    sim->setHolding(164, std::uint16_t(-50));
    sim->setHolding(165, 1234);
    sim->setHolding(167, 90);
    sim->setHolding(168, 25);
    // Taken before any showing, so that later positions are compared with the designed ones.
    const int sul2Top = edit(SUL2)->y();
    const int suu2Top = edit(SUU2)->y();
    for (const Case& c : cases) {
        setModules(c.io1, c.io2);
        sim->setHolding(166, std::uint16_t(c.valve));
        // The module's decimals scale the second sensor's rows: with 2, the register value 1234 is
        // shown as 12.34.
        sim->setInput(13, 2);
        openOn(GennTab);
        const auto label = testing::Message() << c.io1 << "/" << c.io2 << " valve " << c.valve;
        EXPECT_EQ(row(SUL2).shown(), c.secondSensor) << label;
        EXPECT_EQ(row(SUU2).shown(), c.secondSensor) << label;
        EXPECT_EQ(row(SUU2).caption->isHidden(), !c.secondSensor) << label;
        if (c.secondSensor) {
            EXPECT_EQ(edit(SUL2)->text(), QStringLiteral("-0.50")) << label;
            EXPECT_EQ(edit(SUU2)->text(), QStringLiteral("12.34")) << label;
            EXPECT_EQ(edit(SUL2)->y(), sul2Top) << label;
            EXPECT_EQ(edit(SUL2)->y(), row(SU_U).bottom()) << label;
        }
        EXPECT_EQ(row(ULTT).shown(), c.valveRows) << label;
        EXPECT_EQ(row(ULHY).write->isHidden(), !c.valveRows) << label;
        if (c.valveRows) {
            EXPECT_EQ(edit(ULTT)->text(), QStringLiteral("90")) << label;
            // This row has one fixed decimal, so 25 is 2.5 although the module's decimals are 2.
            EXPECT_EQ(edit(ULHY)->text(), QStringLiteral("2.5")) << label;
            // Without second-sensor rows the valve rows take over their places, so no gap is left.
            // With them, the valve rows line up underneath, each starting where the row above
            // ends.
            const int ulttTop = c.valveBelow ? row(SUU2).bottom() : sul2Top;
            const int ulhyTop = c.valveBelow ? row(ULTT).bottom() : suu2Top;
            // A row is several separate widgets, and each must be moved; one left behind would
            // stand beside another row.
            for (QWidget* w : {static_cast<QWidget*>(row(ULTT).caption), static_cast<QWidget*>(row(ULTT).mnemonic),
                               static_cast<QWidget*>(edit(ULTT)), static_cast<QWidget*>(row(ULTT).write)})
                EXPECT_EQ(w->y(), ulttTop) << label;
            EXPECT_EQ(row(ULHY).caption->y(), ulhyTop) << label;
            EXPECT_EQ(edit(ULHY)->y(), ulhyTop) << label;
        }
        closePage();
    }
}

// Each entry is the Modbus function (4 reads input registers, 3 holding registers), the first
// register and the count, so {3, 121, 61} covers 121 to 181. Decimals come before the values they
// scale, and the module codes before the optional blocks that depend on them.
TEST_F(GennPageSim, ReadStepsInTheirOrder)
{
    using Reads = std::vector<SimRead>;
    startLinked(controller(12, Switching, AnalogIn));
    sim->setHolding(166, 1);
    sim->clearRequests();
    genn_page->ReadPageFromDevice();
    // PV decimals, module decimals, LDEF and AFLT, SU-L .. ldEF in one
    // request, the module codes, the second sensor, the valve.
    EXPECT_EQ(reads(), (Reads{{4, 8, 1}, {4, 13, 1}, {3, 181, 2}, {3, 121, 61}, {4, 3, 1}, {3, 164, 2}, {3, 166, 3}}));

    // No analog input module and code 8 in IO1: neither the second sensor
    // nor the valve registers are asked for.
    setModules(SwitchingB, None);
    sim->clearRequests();
    genn_page->ReadPageFromDevice();
    EXPECT_EQ(reads(), (Reads{{4, 8, 1}, {4, 13, 1}, {3, 181, 2}, {3, 121, 61}, {4, 3, 1}}));
}

TEST_F(GennPageSim, ReadShowsEachRowInItsDisplay)
{
    startFailable(controller(12, Switching, AnalogIn));
    sim->setHolding(166, 1);
    // The same register value is shown with the input's decimals: -5 is "-0.5" with one, "-5" with
    // none and "-0.005" with three.
    sim->setHolding(121, std::uint16_t(-5));
    sim->setHolding(122, 800);
    sim->setHolding(164, 5);
    sim->setHolding(167, 120);
    sim->setHolding(168, 7);
    sim->setHolding(127, 42);
    sim->setHolding(181, 1);
    sim->setHolding(182, 0);
    struct Case {
        int pvDecimals, moduleDecimals;
        const char *suL, *suU, *sul2;
    };
    // clang-format off
    const Case cases[] = {
        {1, 2, "-0.5", "80.0", "0.05"},
        {0, 0, "-5", "800", "5"}, // 0 decimals: the plain integer
        {3, 1, "-0.005", "0.800", "0.5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        sim->setInput(8, std::uint16_t(c.pvDecimals));
        sim->setInput(13, std::uint16_t(c.moduleDecimals));
        genn_page->ReadPageFromDevice();
        EXPECT_EQ(Controller1->state().PvDecimals, c.pvDecimals);
        EXPECT_EQ(Controller1->state().ModuleDecimals, c.moduleDecimals);
        EXPECT_EQ(edit(SU_L)->text(), QString::fromLatin1(c.suL)) << c.pvDecimals;
        EXPECT_EQ(edit(SU_U)->text(), QString::fromLatin1(c.suU)) << c.pvDecimals;
        EXPECT_EQ(edit(SUL2)->text(), QString::fromLatin1(c.sul2)) << c.moduleDecimals;
        // Integer and one decimal whatever the input's decimals.
        EXPECT_EQ(edit(ULTT)->text(), QStringLiteral("120"));
        EXPECT_EQ(edit(ULHY)->text(), QStringLiteral("0.7"));
        EXPECT_EQ(edit(SADR)->text(), QStringLiteral("1"));
        EXPECT_EQ(edit(OPPS)->text(), QStringLiteral("42"));
        EXPECT_EQ(box(LDEF)->currentText(), QStringLiteral("1 - Enabled"));
        EXPECT_EQ(box(AFLT)->currentText(), QStringLiteral("0 - Low"));
    }

    // A failed read of 181 and 182 leaves both boxes as they were.
    box(LDEF)->setCurrentIndex(0);
    // The fault hits the request that follows the named one. After input register 13 comes the
    // read of 181 and 182, so that is the one that fails.
    failRequestAfter(4, 13);
    genn_page->ReadPageFromDevice();
    EXPECT_EQ(box(LDEF)->currentIndex(), 0);
    EXPECT_EQ(edit(SU_U)->text(), QStringLiteral("0.800")); // the next block is read
}

TEST_F(GennPageSim, ValveRowsOnlyForCodeZeroInSlotOne)
{
    startLinked(controller(12, Switching, None));
    // Valve control stays on during the whole test, so the module code alone decides whether the
    // rows are shown.
    sim->setHolding(166, 1);
    genn_page->ReadPageFromDevice();
    ASSERT_TRUE(row(ULTT).shown());
    for (const int code : {SwitchingB, AnalogOut, None, ControllerModel::LogicInput, ControllerModel::CtInput}) {
        setModules(code, None);
        sim->clearRequests();
        genn_page->ReadPageFromDevice();
        EXPECT_FALSE(row(ULTT).shown()) << code;
        EXPECT_FALSE(row(ULHY).shown()) << code;
        EXPECT_TRUE(row(ULHY).mnemonic->isHidden()) << code;
        EXPECT_FALSE(readAsked(3, 166)) << code;
        // Brings the rows back, so that the next code again has something to hide.
        setModules(Switching, None);
        genn_page->ReadPageFromDevice();
        EXPECT_TRUE(row(ULTT).shown()) << code;
    }
}

TEST_F(GennPageSim, FailedReadsEndTheReadOrKeepTheirRows)
{
    startFailable(controller(12, Switching, AnalogIn));
    sim->setHolding(166, 1);
    sim->setHolding(167, 90);
    genn_page->ReadPageFromDevice();
    ASSERT_TRUE(row(ULTT).shown());
    ASSERT_TRUE(row(SUL2).shown());

    // 166..168 fail: the valve rows keep their state and text.
    sim->setHolding(166, 0);
    sim->setHolding(167, 120);
    // The read after 164 is the valve block at 166.
    failRequestAfter(3, 164);
    genn_page->ReadPageFromDevice();
    EXPECT_TRUE(row(ULTT).shown());
    EXPECT_EQ(edit(ULTT)->text(), QStringLiteral("90"));

    // Input register 3 fails: the read ends before the module rows.
    setModules(Switching, None);
    // The read after 121 is that of the module codes. Without them the page cannot tell which rows
    // belong to the controller, so it keeps the optional rows as they are and asks for neither
    // block.
    failRequestAfter(3, 121);
    sim->clearRequests();
    genn_page->ReadPageFromDevice();
    EXPECT_TRUE(row(SUL2).shown());
    EXPECT_TRUE(row(ULTT).shown());
    EXPECT_FALSE(readAsked(3, 164));
    EXPECT_FALSE(readAsked(3, 166));

    // 121..181 fail: SU-L .. TCPS keep what they showed; the rest goes on.
    edit(SU_L)->setText(QStringLiteral("7"));
    box(BAUD)->setCurrentIndex(0);
    sim->setHolding(167, 33);
    // The read after 181 is the large block from 121. Its failure does not end the read, so the
    // valve block still arrives and hides its rows.
    failRequestAfter(3, 181);
    genn_page->ReadPageFromDevice();
    EXPECT_EQ(edit(SU_L)->text(), QStringLiteral("7"));
    EXPECT_EQ(box(BAUD)->currentIndex(), 0);
    EXPECT_FALSE(row(ULTT).shown()); // 166 is 0 now
}

// On a read, BAUD, PRTY and STPB clamp a value beyond their list to the last item: 7 becomes 4,
// and 5 becomes 1. LDEF does not clamp, so its 3 leaves the box without a selection.
TEST_F(GennPageSim, ComboClampsAndNoSelectionSendsNothing)
{
    startLinked(controller(12, Switching, None));
    sim->setHolding(181, 3);
    sim->setHolding(182, 2);
    // Written straight into the image: the controller's line keeps its settings.
    sim->setHolding(124, 7);
    // -1 is stored as 65535 and clamps to the top item, so the register is taken as unsigned here.
    sim->setHolding(125, std::uint16_t(-1));
    sim->setHolding(126, 5);
    openOn(CommTab);
    EXPECT_EQ(box(BAUD)->currentText(), QStringLiteral("4-19200"));
    EXPECT_EQ(box(PRTY)->currentText(), QStringLiteral("2 - even"));
    EXPECT_EQ(box(STPB)->currentText(), QStringLiteral("1 - 2 stop bit"));
    EXPECT_EQ(box(LDEF)->currentIndex(), -1);
    EXPECT_EQ(box(AFLT)->currentText(), QStringLiteral("2 - High"));

    sim->clearRequests();
    // With no selection there is no value to send, and the click makes no request.
    row(LDEF).write->click();
    EXPECT_TRUE(writes().empty());
    row(AFLT).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{182, 2}}));
    closePage();
}

// A change of a serial setting can cut the link, so those four registers go after all other rows.
// LDEF and AFLT are left out even when a list has filled them.
TEST_F(GennPageSim, PageWriteSendsTheSerialSettingsLastAndNeverLdefOrAflt)
{
    SimOptions options = controller(12, Switching, AnalogIn);
    options.baud = 9600; // the page shows the controller's own serial settings
    startLinked(options);
    sim->setHolding(166, 1);
    sim->setHolding(127, 1111);
    sim->setHolding(128, 2222);
    sim->setInput(13, 1);
    openOn(GennTab);
    // Hidden rows are not written, so both optional groups have to be shown for their registers to
    // appear in the expected log.
    ASSERT_TRUE(row(SUL2).shown());
    ASSERT_TRUE(row(ULTT).shown());
    closePage();
    // Loaded after the page was shown, because another showing would read the controller's values
    // over the list's.
    load({QStringLiteral("Technician Parameters"), QStringLiteral("ldEF=1"), QStringLiteral("AFLT=2"),
          QStringLiteral("SU-L=10"), QStringLiteral("ULTT=45")});
    EXPECT_EQ(box(LDEF)->currentIndex(), 1);

    sim->clearRequests();
    genn_page->WritePageToDevice();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{121, 10},
                                                          {122, 800},
                                                          {164, 0},
                                                          {165, 1000},
                                                          {167, 45},
                                                          {168, 10},
                                                          {127, 1111},
                                                          {128, 2222},
                                                          {123, 1},
                                                          {124, 3},
                                                          {125, 0},
                                                          {126, 0}}));
    EXPECT_TRUE(dialogs.messages.empty());

    // The two halves the whole-controller write runs apart.
    sim->clearRequests();
    // Together the two calls send what WritePageToDevice() sends, which lets a write of all pages
    // put other pages between them.
    genn_page->writeSerialSettings();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{123, 124, 125, 126}));
    sim->clearRequests();
    genn_page->writeRowsBeforeSerialSettings();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{121, 122, 164, 165, 167, 168, 127, 128}));

    // LDEF and AFLT go only by their own buttons.
    sim->clearRequests();
    row(LDEF).write->click();
    row(AFLT).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{181, 1}, {182, 2}}));
}

TEST_F(GennPageSim, ANewSlaveAddressLosesNoEarlierRowOfThePageWrite)
{
    SimOptions options = controller(12, Switching, None);
    options.baud = 9600;
    startLinked(options);
    // The read gives the page the controller's serial settings. It needs them to see that only the
    // address has changed and to send that one last.
    genn_page->ReadPageFromDevice();
    edit(SU_U)->setText(QStringLiteral("700"));
    edit(OPPS)->setText(QStringLiteral("4321"));
    edit(TCPS)->setText(QStringLiteral("8765"));
    edit(SADR)->setText(QStringLiteral("5"));
    sim->clearRequests();
    genn_page->WritePageToDevice();
    // The controller answers at its new address from SADR on; the program
    // keeps addressing the old one. The one changed serial setting goes
    // last, so every row, the unchanged serial settings too, has arrived.
    EXPECT_EQ(sim->holding(122), 700);
    EXPECT_EQ(sim->holding(127), 4321);
    EXPECT_EQ(sim->holding(128), 8765);
    EXPECT_EQ(sim->holding(123), 5);
    const std::vector<SimRequest> requests = sim->requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(writtenRegisters().back(), 123);
    // Byte 1 of a request is the Modbus function code; 6 writes a single register.
    EXPECT_EQ(requests.back().bytes[1], 6);
    // Stops before the last request, the address change itself; each request ahead of it must have
    // been answered.
    for (std::size_t i = 0; i + 1 < requests.size(); ++i)
        EXPECT_EQ(requests[i].outcome, SimOutcome::Answered) << i;
    // Saving a new address in the controller does not alter the program's own link settings; that
    // is left to the communication dialog.
    EXPECT_EQ(Controller1->linkSettings().SlaveId, 1);
}

// If two serial settings differ from what was last read, none of the four is sent and a warning is
// shown. If one differs, the three unchanged ones go first and the changed one closes the write.
// The other rows are written in either case.
TEST_F(GennPageSim, AWriteChangesAtMostOneSerialSettingAndThatOneLast)
{
    // The controller's line: slave 1, 19200 baud, no parity, one stop bit.
    startLinked(controller(12, Switching, None));
    const QString message = QString::fromUtf8(OneSerialSettingTexts[1]);
    // Keeps the order of the log, since the order is what the cases compare.
    auto serialWrites = [this] {
        std::vector<int> out;
        for (const int reg : writtenRegisters())
            if (reg >= 123 && reg <= 126)
                out.push_back(reg);
        return out;
    };
    // Puts the controller back to address 1, 19200 baud, no parity and one stop bit. Otherwise the
    // next case would count its changes from the settings a previous write had left.
    auto lineBack = [this] {
        for (const auto& [reg, value] : {std::pair{123, 1}, {124, 4}, {125, 0}, {126, 0}})
            sim->setHolding(reg, std::uint16_t(value));
    };
    auto enter = [this](const char* address, int baud, int parity, int stopBits) {
        edit(SADR)->setText(QString::fromLatin1(address));
        box(BAUD)->setCurrentIndex(baud);
        box(PRTY)->setCurrentIndex(parity);
        box(STPB)->setCurrentIndex(stopBits);
    };

    // Never read: sent as they are, in their order.
    enter("2", 3, 2, 0);
    sim->clearRequests();
    genn_page->WritePageToDevice();
    EXPECT_EQ(serialWrites(), (std::vector<int>{123, 124, 125, 126}));
    EXPECT_TRUE(dialogs.messages.empty());
    lineBack();
    // Every page holds the controller's values, for the writes of all pages.
    dialogs.answer = MsgResult::Yes;
    genn_page->upload_all->click();

    enum Write { PageWrite, CommTabWrite, WriteAll };
    struct Case {
        const char* what;
        const char* address;
        int baud, parity, stopBits;
        // Empty means refused. For the baud rate alone it is 123, 125, 126 and then 124: the
        // changed setting has moved behind the unchanged ones.
        std::vector<int> serial; // the serial settings written, in order
        std::vector<Write> writes;
        const char* moved = nullptr; // the setting the controller confirmed, when a write moved its line
    };
    const std::vector<Write> all = {PageWrite, CommTabWrite, WriteAll};
    // clang-format off
    const Case cases[] = {
        {"address and baud rate", "2", 3, 0, 0, {}, all},
        {"baud rate and parity", "1", 3, 2, 0, {}, {PageWrite, CommTabWrite}},
        {"baud rate alone", "1", 3, 0, 0, {123, 125, 126, 124}, all, "Baud Rate 9600"},
        {"address alone", "7", 4, 0, 0, {124, 125, 126, 123}, {PageWrite, CommTabWrite}, "Slave ID 7"},
        {"none", "1", 4, 0, 0, {123, 124, 125, 126}, {PageWrite, CommTabWrite}},
    };
    // clang-format on
    for (const Case& c : cases)
        for (const Write write : c.writes) {
            const auto label = testing::Message() << c.what << " " << int(write);
            // Read anew in each round, so that changes are counted from the restored settings and
            // not from the last round's entries.
            genn_page->ReadPageFromDevice();
            enter(c.address, c.baud, c.parity, c.stopBits);
            // A change outside the serial settings, to show that a refusal holds back those four
            // only.
            edit(SU_U)->setText(QStringLiteral("700"));
            dialogs.messages.clear();
            sim->clearRequests();
            switch (write) {
            case PageWrite: {
                // The braces end this scope when the case is left, before the checks below. They
                // are also needed by the language, which forbids jumping past an initialised
                // variable to a later case label.
                const OperationScope operation(*Controller1, OperationKind::Write, genn_page);
                genn_page->WritePageToDevice();
                break;
            }
            case CommTabWrite:
                // The button writes the tab that is active, so the tab is chosen first.
                genn_page->PageControl1->setCurrentIndex(CommTab);
                genn_page->download_current->click();
                break;
            case WriteAll: genn_page->download_all->click(); break;
            }
            EXPECT_EQ(serialWrites(), c.serial) << label;
            const std::vector<int> regs = writtenRegisters();
            if (!c.serial.empty()) {
                // Nothing after them.
                ASSERT_GE(regs.size(), 4u) << label;
                // The last four writes of the whole log, other pages included, have to be the
                // serial ones in the expected order.
                EXPECT_EQ(std::vector<int>(regs.end() - 4, regs.end()), c.serial) << label;
            }
            // The other rows are written all the same.
            EXPECT_EQ(std::count(regs.begin(), regs.end(), 122), write == CommTabWrite ? 0 : 1) << label;
            std::vector<QString> boxes;
            // The question asked by the write of all pages has other buttons, so only the boxes
            // with a lone OK are collected.
            for (const FakeDialogs::Message& m : dialogs.messages)
                if (m.buttons == MsgButtons::Ok) {
                    EXPECT_EQ(m.title, QStringLiteral("Warning")) << label;
                    EXPECT_EQ(m.icon, MsgIcon::Warning) << label;
                    boxes.push_back(m.text);
                }
            // A refused write gives the warning and a write that moved the line gives the notice.
            // The case "none" expects no box at all, so a needless one fails as well.
            std::vector<QString> expected;
            if (c.serial.empty())
                expected.push_back(message);
            if (c.moved)
                expected.push_back(QStringLiteral("The controller confirmed the new setting and now uses it: %1.\n"
                                                  "To reach the controller again, set Setting > Communication to "
                                                  "the same value.")
                                       .arg(QString::fromLatin1(c.moved)));
            EXPECT_EQ(boxes, expected) << label;
            // After a refusal the controller must still hold its old settings, not just a part of
            // the new ones.
            if (c.serial.empty()) {
                EXPECT_EQ(sim->holding(123), 1) << label;
                EXPECT_EQ(sim->holding(124), 4) << label;
                EXPECT_EQ(sim->holding(125), 0) << label;
            }
            lineBack();
        }

    // The box speaks the program's language.
    Controller1->setLanguage(2);
    genn_page->ReadPageFromDevice();
    enter("2", 3, 0, 0);
    dialogs.messages.clear();
    genn_page->WritePageToDevice();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(OneSerialSettingTexts[2]));
}

TEST_F(GennPageSim, PageWriteSkipsHiddenEmptyAndUnselectedRows)
{
    startLinked(controller(12, Switching, None));
    sim->setHolding(121, 100);
    openOn(GennTab);
    ASSERT_FALSE(row(SUL2).shown());
    ASSERT_FALSE(row(ULTT).shown());
    closePage();
    // An emptied edit and a box without a selection are skipped silently, so 122 and 125 are
    // absent from the log below.
    edit(SU_U)->clear();
    box(PRTY)->setCurrentIndex(-1);
    sim->clearRequests();
    genn_page->WritePageToDevice();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{121, 127, 128, 123, 124, 126}));

    // A tab's write skips an empty edit as well, without a box.
    sim->clearRequests();
    genn_page->PageControl1->setCurrentIndex(GennTab);
    genn_page->download_current->click();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{121}));
    EXPECT_TRUE(dialogs.messages.empty());
    edit(SADR)->clear();
    edit(TCPS)->clear();
    sim->clearRequests();
    genn_page->PageControl1->setCurrentIndex(CommTab);
    genn_page->download_current->click();
    genn_page->PageControl1->setCurrentIndex(PassTab);
    genn_page->download_current->click();
    // 123 and 128 are missing for their empty edits. 125 is still missing because the parity box
    // has had no selection since the first write.
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{124, 126, 127}));
    EXPECT_TRUE(dialogs.messages.empty());

    // The row's own button refuses the empty edit with its message.
    row(SU_U).write->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(RangeMessages[1][Holding::SU_U]));
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{124, 126, 127}));
}

TEST_F(GennPageSim, SecondSensorRowsBeforeTheFirstShowAreNotSent)
{
    // No analog input module: a whole-controller write before the page was
    // ever shown does not send registers 164 and 165.
    startLinked(controller(12, Switching, None));
    EXPECT_FALSE(row(SUL2).shown());
    EXPECT_TRUE(row(SUU2).caption->isHidden());
    // The list fills the hidden rows too, so it is their being hidden, and not a missing value,
    // that keeps 164 and 165 out of the write.
    load({QStringLiteral("Technician Parameters"), QStringLiteral("SUL2=5"), QStringLiteral("SUU2=50"),
          QStringLiteral("SU-L=0")});
    EXPECT_EQ(edit(SUL2)->text(), QStringLiteral("5")); // hidden rows are filled
    sim->clearRequests();
    genn_page->WritePageToDevice();
    const std::vector<int> regs = writtenRegisters();
    EXPECT_EQ(std::count(regs.begin(), regs.end(), 164), 0);
    EXPECT_EQ(std::count(regs.begin(), regs.end(), 165), 0);
    // Shows that the write did run; an empty log would pass the two counts above.
    EXPECT_EQ(regs.front(), 121);
}

TEST_F(GennPageSim, ValveRowsBeforeAnyReadAreNotSent)
{
    // An analog output in IO1: a layout without the valve rows. A list that
    // holds them, written before any read of the page, sends neither.
    startLinked(controller(12, ControllerModel::AnalogOutput, None));
    EXPECT_FALSE(row(ULTT).shown());
    EXPECT_FALSE(row(ULHY).shown());
    EXPECT_TRUE(row(ULHY).caption->isHidden());
    load({QStringLiteral("Technician Parameters"), QStringLiteral("ULTT=60"), QStringLiteral("ULHY=1.0"),
          QStringLiteral("SU-L=0")});
    EXPECT_EQ(edit(ULTT)->text(), QStringLiteral("60")); // hidden rows are filled
    sim->clearRequests();
    genn_page->WritePageToDevice();
    // The write of a single tab has to leave out hidden rows just as the write of the whole page
    // does.
    genn_page->PageControl1->setCurrentIndex(GennTab);
    genn_page->download_current->click();
    const std::vector<int> regs = writtenRegisters();
    EXPECT_EQ(std::count(regs.begin(), regs.end(), 167), 0);
    EXPECT_EQ(std::count(regs.begin(), regs.end(), 168), 0);
    EXPECT_EQ(regs.front(), 121);

    // A read that finds valve control on a switching output in IO1 shows them.
    setModules(Switching, None);
    // The read decides anew about the rows, so a layout that began without them does not stay that
    // way.
    sim->setHolding(166, 1);
    genn_page->ReadPageFromDevice();
    EXPECT_TRUE(row(ULTT).shown());
    EXPECT_TRUE(row(ULHY).shown());
}

// Keys are matched without regard to case, and a key that is missing or has no value leaves its
// row alone. A box takes a list value as it stands: 7 gives no selection for BAUD, while a 7 read
// from the controller is clamped to 4.
TEST_F(GennPageSim, ListWithoutAKeyKeepsTheEditAndComboValuesAreNotClamped)
{
    startLinked(controller(12, Switching, None));
    sim->setHolding(127, 1234);
    sim->setHolding(128, 4321);
    genn_page->ReadPageFromDevice();
    ASSERT_EQ(edit(OPPS)->text(), QStringLiteral("1234"));
    // A list saved without write access carries no passwords.
    load({QStringLiteral("Operator Parameters"), QStringLiteral(""), QStringLiteral("su-l=12"), QStringLiteral("SU-U="),
          QStringLiteral("baud=7"), QStringLiteral("STPB=1")});
    EXPECT_EQ(edit(OPPS)->text(), QStringLiteral("1234"));
    EXPECT_EQ(edit(TCPS)->text(), QStringLiteral("4321"));
    EXPECT_EQ(edit(SU_L)->text(), QStringLiteral("12"));
    EXPECT_EQ(edit(SU_U)->text(), QStringLiteral("800")); // empty value keeps it too
    EXPECT_EQ(box(BAUD)->currentIndex(), -1);             // 7: no clamp, no item
    EXPECT_EQ(box(STPB)->currentIndex(), 1);
    EXPECT_EQ(box(PRTY)->currentIndex(), 0); // missing: kept

    // The check of a whole-controller open: the first bad value, nothing changed.
    const QStringList bad = {QStringLiteral("SU-L=99"), QStringLiteral("BAUD=2"), QStringLiteral("PRTY=x"),
                             QStringLiteral("STPB=y")};
    EXPECT_EQ(genn_page->checkListLoad(bad),
              (ListRefusal{.key = QStringLiteral("PRTY"), .line = 3, .value = QStringLiteral("x"), .combo = true}));
    EXPECT_EQ(edit(SU_L)->text(), QStringLiteral("12"));
    EXPECT_EQ(box(BAUD)->currentIndex(), -1);
    EXPECT_EQ(genn_page->checkListLoad({QStringLiteral("BAUD=2")}), std::nullopt);
    EXPECT_TRUE(dialogs.messages.empty());

    // A combo value that is no number: the conversion error, and no row changes.
    set_page->setListLines({QStringLiteral("SU-L=99"), QStringLiteral("PRTY=x")});
    EXPECT_FALSE(genn_page->LoadPageFromList());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(edit(SU_L)->text(), QStringLiteral("12"));
}

TEST_F(GennPageSim, PasswordsMaskedAndAccessSwitchesEveryRow)
{
    startLinked(controller(12, Switching, None));
    sim->setHolding(127, 1234);
    PasswordDlg->WriteAccess = false;
    openOn(PassTab);
    // The mask affects the display only. text() still gives the digits, so the password can be
    // written back unchanged.
    EXPECT_EQ(edit(OPPS)->text(), QStringLiteral("1234"));
    EXPECT_EQ(edit(OPPS)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit(TCPS)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit(OPPS)->displayText(), QStringLiteral("****"));
    EXPECT_EQ(edit(SADR)->echoMode(), QLineEdit::Normal);
    // editor() gives the row's input widget whether it is an edit or a box, so one loop covers
    // both kinds.
    for (const ParameterRow& r : genn_page->Rows) {
        EXPECT_FALSE(r.editor()->isEnabled()) << r.def->key;
        EXPECT_FALSE(r.write->isEnabled()) << r.def->key;
    }
    EXPECT_FALSE(genn_page->download_current->isEnabled());
    EXPECT_FALSE(genn_page->download_all->isEnabled());
    // Reading stays allowed without write access; only the writes and the inputs are locked.
    EXPECT_TRUE(genn_page->upload_current->isEnabled());
    closePage();

    PasswordDlg->WriteAccess = true;
    // The rows are looked at only after this read, which brings the page in line with the new
    // access.
    genn_page->upload_current->click();
    for (const ParameterRow& r : genn_page->Rows)
        EXPECT_TRUE(r.editor()->isEnabled() && r.write->isEnabled()) << r.def->key;

    // Digits only in the password and slave-address edits; no comma in the limits.
    edit(OPPS)->clear();
    QTest::keyClicks(edit(OPPS), QStringLiteral("1a2.3"));
    EXPECT_EQ(edit(OPPS)->text(), QStringLiteral("123"));
    edit(SU_L)->clear();
    QTest::keyClicks(edit(SU_L), QStringLiteral("-1,5"));
    // A typed comma comes out as a decimal point, while the minus sign is kept.
    EXPECT_EQ(edit(SU_L)->text(), QStringLiteral("-1.5"));
}

TEST_F(GennPageSim, SimulatorConfigurationsGiveEachGate)
{
    startLinked(controller(12, SwitchingB, None));
    // The configurations build on each other, since the simulator is not reset between cases. The
    // third still has the valve from the second, and the last still has the second sensor from the
    // third.
    struct Case {
        std::vector<const char*> configs;
        bool secondSensor;
        bool valve;
    };
    // clang-format off
    const Case cases[] = {
        {{"no-valve", "no-second-sensor"}, false, false},
        {{"valve"}, false, true},
        {{"second-sensor"}, true, true},
        {{"no-valve"}, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (const char* name : c.configs)
            ASSERT_TRUE(applySimConfig(*sim, name)) << name;
        openOn(GennTab);
        EXPECT_EQ(row(SUL2).shown(), c.secondSensor) << c.configs[0];
        EXPECT_EQ(row(ULTT).shown(), c.valve) << c.configs[0];
        closePage();
    }
    // The last case shows the second sensor, whose register value 1000 with one decimal reads
    // 100.0.
    EXPECT_EQ(edit(SUU2)->text(), QStringLiteral("100.0")); // the module's one decimal
}

TEST_F(GennPageSim, TabsRenderedToPictures)
{
    startLinked(controller(12, Switching, AnalogIn));
    sim->setHolding(166, 1);
    sim->setInput(13, 1);
    Controller1->setLanguage(1);
    for (int t = 0; t < TabCount; ++t) {
        openOn(Tab(t));
        // Lets pending layout and paint events run, so that the picture shows the finished page.
        QCoreApplication::processEvents();
        const QImage image = genn_page->grab().toImage();
        // Closed before the checks, because a failed ASSERT leaves the test and would leave the
        // page open.
        closePage();
        ASSERT_FALSE(image.isNull());
        // The content of the picture is not compared: the test demands only that it exists and can
        // be saved, one file per tab, for viewing.
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("genn_page_%1.png").arg(QLatin1String(TabNames[t])))));
    }
    // The longest captions.
    Controller1->setLanguage(2);
    openOn(GennTab);
    QCoreApplication::processEvents();
    const QImage german = genn_page->grab().toImage();
    closePage();
    EXPECT_TRUE(german.save(outputPath(QStringLiteral("genn_page_genn_de.png"))));
}
