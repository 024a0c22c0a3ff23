// The PID page against the simulated controller: output roles and layouts,
// failed reads, the automatic anti-reset windup, writes, list load, filters,
// access and the start-up's layout by version.
#include "ModuleCodeNames.h"
#include "PageFaultFixture.h"

#include "pages/PidPage.h"
#include "pages/SetPage.h"
#include "rules/Registers.h"
#include "sim/SimConfigs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using namespace PidPageRules;

namespace {

class PidPageSim : public PageFaultTest, public PageRows<Tpid_page, Row> {
protected:
    Tpid_page* page() const override { return pid_page; }
    QCheckBox* box() { return pid_page->AUTOMATIC_AR_CHECK; }
    // The login's module codes, which the page goes by.
    void loginModules(int io1, int io2)
    {
        PasswordDlg->ModuleCodeIO1 = io1;
        PasswordDlg->ModuleCodeIO2 = io2;
    }
    void start(int version)
    {
        startFailable(controller(version, Switching, None));
        pid_page->layoutForVersion(version);
    }
    void open()
    {
        pid_page->show();
        QCoreApplication::processEvents();
    }
    void closePage()
    {
        pid_page->close();
        Form1->Timer1->stop();
    }
    void reread() { pid_page->upload_current->click(); }
    std::vector<Row> shownRows()
    {
        std::vector<Row> out;
        for (int r = 0; r < RowCount; ++r)
            if (row(Row(r)).shown())
                out.push_back(Row(r));
        return out;
    }
    // Output roles in the simulator's registers.
    void output1(int out, int con)
    {
        sim->setHolding(91, std::uint16_t(out));
        sim->setHolding(92, std::uint16_t(con));
    }
    void output2(int out, int con)
    {
        sim->setHolding(102, std::uint16_t(out));
        sim->setHolding(103, std::uint16_t(con));
    }
    void output3(int out, int con)
    {
        sim->setHolding(113, std::uint16_t(out));
        sim->setHolding(114, std::uint16_t(con));
    }
    static constexpr int FirstTop = 10; // the P-HT caption's place in the design
};

} // namespace

TEST_F(PidPageSim, OutputRolesChooseTheLayoutStackedFromTheFirstRow)
{
    struct Case {
        int io1, io2; // the login's module codes
        int out1, con1, out2, con2, out3, con3;
        int oua1; // holding 100
        Layout layout;
    };
    // clang-format off
    const Case cases[] = {
        {Switching, Switching, 0, 1, 2, 1, 1, 1, 0, Layout::HeatCool}, // heating on 1, cooling on 3
        {Switching, Switching, 0, 0, 1, 5, 2, 1, 0, Layout::Cool},     // output 2 alone, cooling
        {Switching, None, 0, 1, 1, 1, 2, 0, 0, Layout::Heat},          // no module in IO2
        {Switching, Switching, 0, 0, 2, 1, 0, 0, 0, Layout::NoPid},    // on/off and logic only
        {AnalogOut, None, 0, 1, 0, 0, 2, 0, 1, Layout::Cool},          // OUA1 1; OUT/CON of IO1 not used
        {AnalogOut, Switching, 0, 0, 0, 1, 1, 1, 0, Layout::HeatCool},
    };
    // clang-format on
    start(14);
    for (const Case& c : cases) {
        loginModules(c.io1, c.io2);
        output1(c.out1, c.con1);
        output2(c.out2, c.con2);
        output3(c.out3, c.con3);
        sim->setHolding(100, std::uint16_t(c.oua1));
        open();
        const auto label = testing::Message() << int(c.layout) << " " << c.io1 << "/" << c.io2;
        EXPECT_EQ(shownRows(), layoutRows(c.layout)) << label;
        int top = FirstTop;
        for (const Row r : layoutRows(c.layout)) {
            EXPECT_EQ(edit(r)->y(), top) << label << " " << rows()[r].key;
            EXPECT_EQ(row(r).caption->y(), top) << label;
            EXPECT_EQ(row(r).write->y(), top) << label;
            top = row(r).bottom();
        }
        EXPECT_EQ(row(P_HT).caption->y(), FirstTop); // never moved
        EXPECT_EQ(!box()->isHidden(), c.layout != Layout::NoPid) << label;
        if (c.layout != Layout::NoPid) {
            EXPECT_EQ(box()->y(), edit(AR)->y()) << label;
        }
        EXPECT_EQ(pid_page->ScrollBox2->widget()->height(), top + FirstTop) << label;
        closePage();
    }
    // The shared output cache took what was read.
    EXPECT_EQ(Controller1->state().OutputConfig[ControllerState::OUT2], 0);
    EXPECT_EQ(Controller1->state().OutputConfig[ControllerState::CON2], 1);
    EXPECT_EQ(Controller1->state().OutputConfig[ControllerState::OUA1], 0);
    EXPECT_EQ(Controller1->state().OutputConfig[ControllerState::OUT3], 1);
}

// Compares the complete list of reads, so an extra, missing or swapped request fails the test.
TEST_F(PidPageSim, ReadStepsInTheirOrder)
{
    using Reads = std::vector<SimRead>;
    start(14);
    struct Case {
        int io1, io2;
        // An entry is function code, first register and count: 3 reads holding registers, 4 input
        // registers. A switching slot asks for its OUT/CON pair, an analog output slot for its
        // single OUA register, and an empty or analog input slot for nothing. Output 3 belongs to
        // no slot and is read in all three cases.
        Reads outputs; // the output registers asked for, outputs 1, 2, 3
    };
    // clang-format off
    const Case cases[] = {
        {Switching, Switching, {{3, 91, 2}, {3, 102, 2}, {3, 113, 2}}},
        {AnalogOut, AnalogOut, {{3, 100, 1}, {3, 111, 1}, {3, 113, 2}}},
        {None, AnalogIn, {{3, 113, 2}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        loginModules(c.io1, c.io2);
        sim->clearRequests();
        reread();
        // The PV decimals come first, because the texts of the rows depend on them.
        Reads expected = {{4, 8, 1}};
        expected.insert(expected.end(), c.outputs.begin(), c.outputs.end());
        // One block of 22 registers, 69 to 90, covers all the rows.
        expected.push_back({3, 69, 22});
        EXPECT_EQ(reads(), expected) << c.io1 << "/" << c.io2;
    }
}

TEST_F(PidPageSim, FailedOutConReadClearsFailedOuaReadKeeps)
{
    start(12);
    loginModules(Switching, None);
    reread();
    ASSERT_EQ(shownRows(), layoutRows(Layout::Heat));

    // The OUT1/CON1 read (the one after input register 8) fails: no PID there.
    failRequestAfter(4, 8);
    reread();
    EXPECT_EQ(shownRows(), layoutRows(Layout::NoPid));
    // The failed read must clear the flag left by the successful read before it, not just leave it
    // alone.
    EXPECT_EQ(pid_page->PidHeatFlags, (std::array<std::uint8_t, 3>{0, 0, 0}));

    // An analog output heating; then its OUA read fails while OUA says cooling.
    loginModules(AnalogOut, None);
    sim->setHolding(100, 0);
    reread();
    ASSERT_EQ(shownRows(), layoutRows(Layout::Heat));
    // The register changes before the failing read; if it still said heating, a kept decision
    // could not be told from a fresh one.
    sim->setHolding(100, 1);
    failRequestAfter(4, 8);
    reread();
    EXPECT_EQ(shownRows(), layoutRows(Layout::Heat));
    EXPECT_EQ(pid_page->PidHeatFlags[0], 1);

    // An analog input module in the slot keeps the previous decision and reads nothing for it.
    loginModules(AnalogIn, None);
    // Cleared so that the checks below see just the requests of this one read.
    sim->clearRequests();
    reread();
    EXPECT_EQ(shownRows(), layoutRows(Layout::Heat));
    EXPECT_FALSE(readAsked(3, 91));
    EXPECT_FALSE(readAsked(3, 100));
    EXPECT_TRUE(readAsked(3, 113));

    // The rows' read fails: edits kept, the layout applied all the same.
    loginModules(Switching, None);
    edit(P_HT)->setText(QStringLiteral("typed"));
    // Output 3 now cools beside the heating output 1. Its registers are read before the rows'
    // block, so the new layout is known although the block then fails.
    output3(1, 1);
    failRequestAfter(3, 113);
    reread();
    EXPECT_EQ(edit(P_HT)->text(), QStringLiteral("typed"));
    EXPECT_EQ(shownRows(), layoutRows(Layout::HeatCool));
}

TEST_F(PidPageSim, DisplaysOfTheRows)
{
    start(12);
    sim->setHolding(69, 125);
    sim->setHolding(70, 240);
    sim->setHolding(85, std::uint16_t(-3));
    reread();
    EXPECT_EQ(edit(P_HT)->text(), QStringLiteral("12.5"));
    EXPECT_EQ(edit(I_HT)->text(), QStringLiteral("240"));
    // PV decimals 0: FormatValue's form, not the plain integer.
    EXPECT_EQ(edit(AR)->text(), QStringLiteral(" 100"));
    EXPECT_EQ(edit(SUOF)->text(), QStringLiteral("  -3"));
    sim->setInput(8, 1);
    reread();
    EXPECT_EQ(edit(AR)->text(), QStringLiteral("10.0"));
    EXPECT_EQ(edit(STRN)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(Controller1->state().PvDecimals, 1);
}

TEST_F(PidPageSim, AutomaticArWithTheBoxOnVersions14To18)
{
    start(15);
    reread();
    ASSERT_EQ(edit(AR)->text(), QStringLiteral(" 100"));
    // 65535 is -1 as a signed 16-bit number and stands for the automatic setting. It checks the
    // box and hides the edit, whose text stays as it was.
    sim->setHolding(84, 65535);
    reread();
    EXPECT_FALSE(box()->isHidden());
    EXPECT_TRUE(box()->isChecked());
    EXPECT_TRUE(edit(AR)->isHidden());
    EXPECT_FALSE(row(AR).caption->isHidden());

    // Back to a plain value, so that the 65535 found afterwards can only come from the button's
    // write.
    sim->setHolding(84, 100);
    sim->clearRequests();
    row(AR).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{84, -1}}));
    EXPECT_EQ(sim->holding(84), 65535);
    EXPECT_TRUE(dialogs.messages.empty()); // no range check

    sim->clearRequests();
    // The page write sends one register per row in the order of the layout, and the automatic AR
    // takes its normal place among them.
    pid_page->WritePageToDevice();
    std::vector<int> expected;
    for (const Row r : layoutRows(Layout::Heat))
        expected.push_back(registerOf(r));
    EXPECT_EQ(writtenRegisters(), expected);
    // AR is the eighth row of the Heat layout, hence index 7.
    EXPECT_EQ(writes()[7], (std::pair<int, int>{84, -1}));

    // Unchecking shows the edit with the text it last held; it writes that.
    box()->click();
    EXPECT_FALSE(box()->isChecked());
    EXPECT_FALSE(edit(AR)->isHidden());
    EXPECT_EQ(edit(AR)->text(), QStringLiteral(" 100"));
    sim->clearRequests();
    // The leading space of the padded text does no harm: " 100" is written as 100.
    row(AR).write->click();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{84, 100}}));
    box()->click();
    EXPECT_TRUE(edit(AR)->isHidden());
}

TEST_F(PidPageSim, AutomaticArOnAVersionWithoutTheBoxIsNotOverwritten)
{
    start(12);
    reread();
    ASSERT_EQ(edit(AR)->text(), QStringLiteral(" 100"));
    EXPECT_EQ(edit(AR)->x(), edit(OLTC)->x());
    EXPECT_EQ(edit(AR)->width(), edit(OLTC)->width());
    sim->setHolding(84, 65535);
    reread();
    EXPECT_TRUE(box()->isHidden());
    EXPECT_TRUE(box()->isChecked());
    EXPECT_FALSE(edit(AR)->isHidden());
    // The older text would replace the automatic setting: the edit is emptied.
    EXPECT_TRUE(edit(AR)->text().isEmpty());
    const std::vector<int> regs = expectNeitherWriteSends(row(AR).write, *pid_page, Holding::AR, 65535);
    EXPECT_EQ(regs.size(), layoutRows(Layout::Heat).size() - 1);

    // The same for a list that says automatic.
    edit(AR)->setText(QStringLiteral("50"));
    set_page->setListLines({QStringLiteral("Technician Parameters"), QStringLiteral("AR=ot.Ar")});
    ASSERT_TRUE(pid_page->LoadPageFromList());
    EXPECT_TRUE(box()->isHidden());
    EXPECT_TRUE(box()->isChecked());
    sim->clearRequests();
    row(AR).write->click();
    EXPECT_TRUE(writes().empty());
}

TEST_F(PidPageSim, ALaterStartUpWithTheBoxPutsTheArEditBesideItAgain)
{
    // A controller without the box, then (after new link settings) one with it.
    start(12);
    reread();
    ASSERT_EQ(edit(AR)->x(), edit(OLTC)->x());
    Controller1->setIdentity(Controller1->state().DeviceType, 15);
    pid_page->layoutForVersion(15);
    reread();
    ASSERT_FALSE(box()->isHidden());
    EXPECT_GE(edit(AR)->x(), box()->x() + box()->width()); // the box does not cover the edit
    EXPECT_EQ(edit(AR)->x() + edit(AR)->width(), edit(OLTC)->x() + edit(OLTC)->width());
}

TEST_F(PidPageSim, ListAutomaticArTextIsCaseSensitive)
{
    start(14);
    reread();
    edit(AR)->setText(QStringLiteral("7"));
    set_page->setListLines(
        {QStringLiteral("Technician Parameters"), QStringLiteral("ar=ot.Ar"), QStringLiteral("P-HT=3.5")});
    ASSERT_TRUE(pid_page->LoadPageFromList());
    EXPECT_TRUE(box()->isChecked());
    EXPECT_TRUE(edit(AR)->isHidden());
    EXPECT_EQ(edit(AR)->text(), QStringLiteral("7"));
    EXPECT_EQ(edit(P_HT)->text(), QStringLiteral("3.5"));
    EXPECT_TRUE(edit(I_HT)->text().isEmpty()); // a missing key empties the edit
    // A page write after the load sends the automatic setting, without a range check.
    sim->clearRequests();
    pid_page->WritePageToDevice();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{69, 35}, {84, -1}}));
    EXPECT_EQ(sim->holding(84), 65535);

    // Another spelling is no form the list writes: refused, and nothing changes.
    for (const char* other : {"OT.AR", "ot.ar", "ot.Ar "}) {
        dialogs.messages.clear();
        set_page->setListLines({QStringLiteral("AR=") + QString::fromLatin1(other), QStringLiteral("P-HT=4.5")});
        EXPECT_FALSE(pid_page->LoadPageFromList());
        ASSERT_EQ(dialogs.messages.size(), 1u) << other;
        EXPECT_EQ(dialogs.messages[0].text,
                  QStringLiteral("Line 1 of the file: the value \"%1\" of AR is not a number (the decimal separator is "
                                 "a point). Nothing was loaded.")
                      .arg(QString::fromLatin1(other)));
        EXPECT_TRUE(box()->isChecked()) << other;
        EXPECT_TRUE(edit(AR)->isHidden()) << other;
        EXPECT_EQ(edit(AR)->text(), QStringLiteral("7"));
        EXPECT_EQ(edit(P_HT)->text(), QStringLiteral("3.5"));
    }
}

TEST_F(PidPageSim, ListWithoutPidLinesEmptiesTheRowsAndAPageWriteSendsNothing)
{
    start(14);
    sim->setHolding(84, 65535);
    reread();
    ASSERT_TRUE(box()->isChecked());
    set_page->setListLines({QStringLiteral("Technician Parameters"), QString(), QStringLiteral("PSEt=100")});
    EXPECT_EQ(pid_page->checkListLoad(set_page->listLines()), std::nullopt); // no value to refuse
    EXPECT_FALSE(edit(P_HT)->text().isEmpty());                              // the check changes nothing
    ASSERT_TRUE(pid_page->LoadPageFromList());
    for (const ParameterRow& r : pid_page->Rows)
        EXPECT_TRUE(r.edit->text().isEmpty()) << r.def->key;
    EXPECT_FALSE(box()->isChecked());
    EXPECT_FALSE(edit(AR)->isHidden());
    sim->clearRequests();
    pid_page->WritePageToDevice();
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PidPageSim, ListLaysOutTheRowsOfItsOwnOutputRoles)
{
    start(14);
    output1(0, 0);
    reread();
    ASSERT_EQ(shownRows(), layoutRows(Layout::NoPid));
    ASSERT_TRUE(edit(AR)->isHidden());
    // A list that says nothing of the outputs keeps the roles read: the AR
    // edit stays with its hidden row.
    const QStringList values = {QStringLiteral("AR=20"), QStringLiteral("O-DB=1"), QStringLiteral("P-HT=5")};
    set_page->setListLines(values);
    ASSERT_TRUE(pid_page->LoadPageFromList());
    EXPECT_EQ(shownRows(), layoutRows(Layout::NoPid));
    EXPECT_TRUE(edit(AR)->isHidden());
    EXPECT_TRUE(row(AR).caption->isHidden());
    EXPECT_TRUE(box()->isHidden());
    sim->clearRequests();
    pid_page->WritePageToDevice();
    // P-HT and AR are hidden by the layout; SBOU is empty.
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{89, 1}}));

    // Output 1 on PID heating in the list: the heating layout, the box beside AR.
    set_page->setListLines(values + QStringList{QStringLiteral("OUT1=0"), QStringLiteral("CON1=1")});
    sim->clearRequests();
    ASSERT_TRUE(pid_page->LoadPageFromList());
    EXPECT_TRUE(sim->requests().empty());
    EXPECT_EQ(shownRows(), layoutRows(Layout::Heat));
    EXPECT_FALSE(edit(AR)->isHidden());
    EXPECT_FALSE(box()->isHidden());
    EXPECT_FALSE(box()->isChecked());
    pid_page->WritePageToDevice();
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{69, 50}, {84, 20}, {89, 1}}));
}

TEST_F(PidPageSim, PageWriteSendsShownFilledRowsInRegisterOrder)
{
    start(12);
    output3(1, 1);
    reread();
    ASSERT_EQ(shownRows(), layoutRows(Layout::HeatCool));
    // The two emptied rows belong to registers 71 and 81, which leaves 20 of the 22 registers to
    // be written.
    edit(D_HT)->clear();
    edit(OLLC)->clear();
    std::vector<std::pair<int, int>> expected;
    for (int reg = 69; reg <= 90; ++reg)
        if (reg != 71 && reg != 81)
            expected.emplace_back(reg, std::int16_t(sim->holding(reg)));
    // The expected values were taken from the simulator before the write, so the test also shows
    // that each displayed text turns back into the number it was read from.
    sim->clearRequests();
    pid_page->download_current->click();
    EXPECT_EQ(writes(), expected);
    EXPECT_TRUE(dialogs.messages.empty());

    // A hidden row is never part of a page write; its own button sends it.
    output3(2, 0);
    reread();
    ASSERT_TRUE(edit(CCOE)->isHidden());
    sim->clearRequests();
    pid_page->WritePageToDevice();
    const std::vector<int> regs = writtenRegisters();
    EXPECT_EQ(std::count(regs.begin(), regs.end(), 76), 0);
    sim->clearRequests();
    // Qt's click() works on a hidden button as long as it is enabled.
    row(CCOE).write->click();
    EXPECT_EQ(writtenRegisters(), (std::vector<int>{76}));
}

TEST_F(PidPageSim, KeyFiltersAndAccess)
{
    start(14);
    PasswordDlg->WriteAccess = false;
    reread();
    for (const ParameterRow& r : pid_page->Rows) {
        EXPECT_FALSE(r.edit->isEnabled()) << r.def->key;
        EXPECT_FALSE(r.write->isEnabled()) << r.def->key;
    }
    EXPECT_FALSE(pid_page->download_current->isEnabled());
    EXPECT_FALSE(pid_page->download_all->isEnabled());
    EXPECT_TRUE(pid_page->upload_current->isEnabled());
    EXPECT_TRUE(box()->isEnabled()); // the box is not switched
    PasswordDlg->WriteAccess = true;
    reread();
    EXPECT_TRUE(edit(SBOU)->isEnabled() && row(SBOU).write->isEnabled());

    for (const Row r : {I_HT, CT_H, I_CL, CT_C}) {
        edit(r)->clear();
        QTest::keyClicks(edit(r), QStringLiteral("1.5,-2"));
        EXPECT_EQ(edit(r)->text(), QStringLiteral("152")) << rows()[r].key;
    }
    for (const Row r : {P_HT, AR, SBOU}) {
        edit(r)->clear();
        QTest::keyClicks(edit(r), QStringLiteral("1.5,-2"));
        EXPECT_EQ(edit(r)->text(), QStringLiteral("1.5.-2")) << rows()[r].key;
    }
}

TEST_F(PidPageSim, ShowTakesTheLanguageAndTheWindowCaption)
{
    start(12);
    Controller1->setLanguage(2);
    open();
    EXPECT_EQ(pid_page->windowTitle(), QStringLiteral("PID-Parameter "));
    EXPECT_EQ(row(SUOF).caption->text(), QStringLiteral("86 - Offset Sollwert "));
    EXPECT_EQ(row(P_HT).mnemonic->text(), QStringLiteral("P-HT"));
    closePage();
    Controller1->setLanguage(0);
    open();
    EXPECT_EQ(pid_page->windowTitle(), QStringLiteral("PID Parametre Sayfası"));
    closePage();
}

TEST_F(PidPageSim, LayoutsRenderedToPictures)
{
    start(14);
    Controller1->setLanguage(1);
    sim->setHolding(84, 65535);
    struct Shot {
        const char* name;
        int con1, out3, con3;
    };
    const Shot shots[] = {
        {"heat_cool", 1, 1, 1},
        {"heat", 1, 2, 0},
        {"cool", 0, 1, 1},
        {"no_pid", 0, 2, 0},
    };
    for (const Shot& s : shots) {
        output1(0, s.con1);
        output3(s.out3, s.con3);
        open();
        const QImage image = pid_page->grab().toImage();
        closePage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(outputPath(QStringLiteral("pid_page_%1.png").arg(QLatin1String(s.name)))));
    }
    // The AR row with a value: the box unchecked beside the narrow edit.
    sim->setHolding(84, 100);
    output1(0, 1);
    open();
    pid_page->ScrollBox2->ensureWidgetVisible(pid_page->AR_TEXT);
    QCoreApplication::processEvents();
    const QImage value = pid_page->grab().toImage();
    closePage();
    EXPECT_TRUE(value.save(outputPath(QStringLiteral("pid_page_heat_ar_value.png"))));
}

// Each configuration is applied on top of the one before and must give a different layout from it,
// so one that set no roles would fail.
TEST_F(PidPageSim, SimulatorConfigurationsGiveEachLayout)
{
    start(14);
    // clang-format off
    const std::pair<const char*, Layout> cases[] = {
        {"pid-heat-cool", Layout::HeatCool}, {"pid-cool", Layout::Cool},
        {"pid-none", Layout::NoPid},         {"pid-heat", Layout::Heat},
    };
    // clang-format on
    for (const auto& [name, layout] : cases) {
        ASSERT_TRUE(applySimConfig(*sim, name));
        reread();
        EXPECT_EQ(shownRows(), layoutRows(layout)) << name;
    }
    ASSERT_TRUE(applySimConfig(*sim, "ar-auto"));
    reread();
    EXPECT_TRUE(box()->isChecked());
    ASSERT_TRUE(applySimConfig(*sim, "ar-value"));
    reread();
    EXPECT_FALSE(box()->isChecked());
    // The start of a valid name is not enough; the name must match in full.
    EXPECT_FALSE(applySimConfig(*sim, "pid"));
}

// The start-up lays the AR row out by the controller's version.
class PidPageStartup : public GuiTest {};

TEST_F(PidPageStartup, BoxBesideANarrowEditOnlyFrom14To18)
{
    for (const int version : {14, 12}) {
        startWithSimulatorInProcess({.type = 5, .version = version});
        const QLineEdit* ar = pid_page->AR_TEXT;
        const QLineEdit* oltc = pid_page->OLTC_TEXT;
        EXPECT_EQ(ar, pid_page->row(AR).edit);
        // Before any login both slots count as switching outputs: output 1 heats.
        EXPECT_EQ(pid_page->row(P_HT).shown(), true) << version;
        EXPECT_TRUE(pid_page->row(CCOE).caption->isHidden()) << version;
        if (version == 14) {
            EXPECT_FALSE(pid_page->AUTOMATIC_AR_CHECK->isHidden());
            EXPECT_EQ(pid_page->AUTOMATIC_AR_CHECK->x(), oltc->x());
            EXPECT_GT(ar->x(), oltc->x());
            EXPECT_LT(ar->width(), oltc->width());
        } else {
            EXPECT_TRUE(pid_page->AUTOMATIC_AR_CHECK->isHidden());
            EXPECT_EQ(ar->x(), oltc->x());
            EXPECT_EQ(ar->width(), oltc->width());
        }
        EXPECT_EQ(ar->y(), pid_page->row(AR).caption->y());
        destroyForms();
        sim->stop();
        sim.reset();
    }
}
