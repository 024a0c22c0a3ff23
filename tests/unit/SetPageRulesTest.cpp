/*
 * Checks the rules behind a settings page as plain function calls: its table of rows, the rows
 * that apply to the fitted modules, the mapping between register values and list positions, and
 * the order of writing. Row constants such as TUNN index the table returned by rows(), and each
 * entry there ties a register to its key, tab, caption and clamp. Captions and list items are
 * looked up by language first and entry second.
 */
#include "pages/SetPageRules.h"
#include "rules/ControllerState.h"
#include "rules/RowNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace SetPageRules;

TEST(SetPageTable, FortyRowsWithCaptionsNumberedByRegister)
{
    const auto& table = rows();
    ASSERT_EQ(table.size(), std::size_t(RowCount));
    ASSERT_EQ(RowCount, 40);
    std::set<int> registers;
    std::set<std::string> names;
    for (const RowSpec& r : table) {
        // The sets drop duplicates, so the size checks after the loop prove that no register and
        // no base name is used twice.
        registers.insert(r.reg);
        names.insert(rowNames(r.key).base);
        // The entry indexes SetPageTexts just below, so a negative one has to stop the test here.
        ASSERT_GE(r.textEntry, 0) << r.key;
        // Every caption in every language starts with the register address plus one.
        for (int language = 0; language < 3; ++language) {
            const std::string caption = SetPageTexts[language][r.textEntry];
            const std::string number = std::to_string(r.reg + 1);
            EXPECT_EQ(caption.substr(0, number.size() + 1).substr(0, number.size()), number) << caption;
            // Without this check register 0, whose number is "1", would also accept a caption
            // starting with "12". The cast is needed because isdigit is undefined for negative
            // char values, which non-ASCII text can produce.
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(caption[number.size()]))) << caption;
        }
    }
    EXPECT_EQ(registers.size(), table.size());
    EXPECT_EQ(names.size(), table.size());
    // Registers 0 to 37 are 38 rows, and 166 and 170 bring them to 40. Together with the
    // uniqueness check this leaves room for no other register.
    for (int reg = 0; reg <= 37; ++reg)
        EXPECT_TRUE(registers.count(reg)) << reg;
    EXPECT_TRUE(registers.count(166));
    EXPECT_TRUE(registers.count(170));
    // The first argument is the segment number as it appears in the key, and 2 selects the TS
    // part.
    EXPECT_EQ(std::string(table[segmentRow(8, 2)].key), "TS-8");
    EXPECT_EQ(table[segmentRow(8, 2)].reg, 37);
}

TEST(SetPageTable, TabsHoldTheirRows)
{
    // The braces set the counters to zero before they are counted up.
    std::array<int, TabCount> perTab{};
    for (const RowSpec& r : rows())
        ++perTab[std::size_t(r.group)];
    // The four tabs add up to the 40 rows. The 27 of the ramp tab are STRA, RSTO and RSTY plus
    // three rows for each of eight segments.
    EXPECT_EQ(perTab, (std::array<int, TabCount>{4, 7, 2, 27}));
}

// An out-of-range value does not simply go to the nearest end; each row has its own substitute.
// For example, -1 becomes 3 for TUNN, 1 for ATTN and 0 for ULSL.
TEST(SetPageTable, ComboClamps)
{
    struct Case {
        Row row;
        int value;
        int index;
    };
    // clang-format off
    const Case cases[] = {
        {TUNN, -1, 3}, {TUNN, 4, 3}, {TUNN, 2, 2}, {ATTN, 2, 1}, {ATTN, -1, 1}, {ATTN, 0, 0}, {AUTO, 5, 1},
        {RSSL, 3, 2},  {RSSL, 1, 1}, {BPLT, 7, 1}, {ULSL, 5, 0}, {ULSL, -1, 0}, {ULSL, 2, 2}, {LTCC, 2, 0},
        {LTCC, 1, 1},  {RSTY, 3, 2}, {RSTY, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(rows()[c.row].clamp.apply(c.value), c.index) << rows()[c.row].key << " " << c.value;
}

// The arguments are the alarm's index, the modules in IO1 and IO2, and two numbers describing the
// output. A row shows only when these last two are 2 and 0.
TEST(SetPageGates, AlarmRows)
{
    using namespace ModuleCode;
    // ALr1: a switching module in IO1 whose output 1 is a logic output used as alarm.
    EXPECT_TRUE(alarmShown(0, SwitchingA, None, 2, 0));
    EXPECT_TRUE(alarmShown(0, SwitchingB, None, 2, 0));
    // A switching module in IO2 does not help ALr1, which looks at IO1 alone.
    EXPECT_FALSE(alarmShown(0, AnalogOutput, SwitchingA, 2, 0));
    EXPECT_FALSE(alarmShown(0, SwitchingA, None, 2, 1));
    EXPECT_FALSE(alarmShown(0, SwitchingA, None, 1, 0));
    // ALr2 looks at IO2.
    EXPECT_TRUE(alarmShown(1, None, SwitchingB, 2, 0));
    EXPECT_FALSE(alarmShown(1, SwitchingA, None, 2, 0));
    // ALr3: output 3 needs no module.
    EXPECT_TRUE(alarmShown(2, None, None, 2, 0));
    // ALr3 is free of the module condition but still depends on how its output is used.
    EXPECT_FALSE(alarmShown(2, None, None, 0, 0));
}

TEST(SetPageGates, AlarmRowsOfAListFollowItsOutputFunctions)
{
    using namespace ModuleCode;
    // As the last read found them: output 1 PID heating, output 2 and 3 alarms.
    const std::array<AlarmOutput, 3> read = {{{0, 0}, {2, 0}, {2, 0}}};
    struct Case {
        const char* what;
        QStringList lines;
        // Each pair holds the OUT number, then the LOU number. A line replaces only its own half:
        // LOU3=1 turns {2, 0} into {2, 1}, with the 2 kept from the read.
        std::array<AlarmOutput, 3> outputs;
        std::array<bool, 3> shown; // switching modules in both slots
    };
    // clang-format off
    const Case cases[] = {
        {"nothing of the outputs", {QStringLiteral("PSEt=1")}, read, {false, true, true}},
        {"output 1 an alarm", {QStringLiteral("OUT1=2"), QStringLiteral("lou1= 0")}, {{{2, 0}, {2, 0}, {2, 0}}}, {true, true, true}},
        {"output 3 a logic output", {QStringLiteral("LOU3=1")}, {{{0, 0}, {2, 0}, {2, 1}}}, {false, true, false}},
        {"output 2 heating", {QStringLiteral("OUT2=0"), QStringLiteral("LOU2=0")}, {{{0, 0}, {0, 0}, {2, 0}}}, {false, false, true}},
        {"no integer keeps the read", {QStringLiteral("OUT3=x"), QStringLiteral("LOU3=")}, read, {false, true, true}},
        {"the first line of a key", {QStringLiteral("OUT1=2"), QStringLiteral("LOU1=0"), QStringLiteral("OUT1=0")}, {{{2, 0}, {2, 0}, {2, 0}}}, {true, true, true}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::array<AlarmOutput, 3> outputs = listAlarmOutputs(c.lines, read);
        EXPECT_EQ(outputs, c.outputs) << c.what;
        // Feeds the merged outputs into the gate, so each case runs from the list's lines to the
        // visible rows. With OUT1=2 the first pair goes from {0, 0} to {2, 0}, and ALr1 appears.
        EXPECT_EQ(alarmRowsShown(SwitchingA, SwitchingB, outputs), c.shown) << c.what;
    }
    // The modules are the controller's: without them only output 3 gives a row.
    const std::array<AlarmOutput, 3> alarms = {{{2, 0}, {2, 0}, {2, 0}}};
    // An analog output module in IO2 is no switching module, so ALr2 stays hidden although its
    // output is set as an alarm.
    EXPECT_EQ(alarmRowsShown(None, AnalogOutput, alarms), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(alarmRowsShown(SwitchingB, None, alarms), (std::array<bool, 3>{true, false, true}));
}

TEST(SetPageGates, AlarmDecimalsComeFromTheOtherSlotsModule)
{
    using namespace ModuleCode;
    // ALr1 and ALr2 need a switching module in their own slot, so an analog input can only be in
    // the opposite one: IO2 for ALr1, IO1 for ALr2. ALr3 uses no slot and accepts either.
    EXPECT_TRUE(alarmModuleTest(0, SwitchingA, AnalogInput));
    EXPECT_FALSE(alarmModuleTest(0, AnalogInput, SwitchingA));
    EXPECT_TRUE(alarmModuleTest(1, AnalogInput, SwitchingA));
    EXPECT_FALSE(alarmModuleTest(1, SwitchingA, AnalogInput));
    EXPECT_TRUE(alarmModuleTest(2, AnalogInput, None));
    EXPECT_TRUE(alarmModuleTest(2, None, AnalogInput));
    EXPECT_FALSE(alarmModuleTest(2, None, None));
    EXPECT_TRUE(alarmMeasuresModule(2, 0, 1));
    EXPECT_FALSE(alarmMeasuresModule(2, 0, 0));
    EXPECT_FALSE(alarmMeasuresModule(2, 1, 1));
}

TEST(SetPageGates, AlarmRowsStackUnderPset)
{
    const std::array<int, 3> h{20, 20, 20};
    // Hidden rows get no position and take up no space, so ALr3 alone moves up to the starting
    // position 30.
    auto tops = alarmTops(30, {false, false, true}, h);
    EXPECT_FALSE(tops[0]);
    EXPECT_FALSE(tops[1]);
    EXPECT_EQ(tops[2], 30);
    tops = alarmTops(30, {false, true, true}, h);
    EXPECT_EQ(tops[1], 30);
    EXPECT_EQ(tops[2], 50);
    // Each row adds its own height: ALr1 is 21 high, so ALr3 starts at 30 + 21 = 51, and the
    // hidden ALr2 between them adds nothing.
    tops = alarmTops(30, {true, false, true}, {21, 20, 20});
    EXPECT_EQ(tops[0], 30);
    EXPECT_EQ(tops[2], 51);
    tops = alarmTops(30, {false, false, false}, h);
    EXPECT_FALSE(tops[0] || tops[1] || tops[2]);
}

TEST(SetPageGates, UlslAndModules)
{
    using namespace ModuleCode;
    // Stricter than the alarm rows, which accept both switching modules: only SwitchingA counts
    // here.
    EXPECT_TRUE(ulslApplies(SwitchingA));
    EXPECT_FALSE(ulslApplies(SwitchingB));
    EXPECT_FALSE(ulslApplies(None));
    EXPECT_TRUE(hasSecondSensor(AnalogInput, None));
    EXPECT_TRUE(hasSecondSensor(None, AnalogInput));
    EXPECT_FALSE(hasSecondSensor(CurrentTransformer, None));
    EXPECT_TRUE(hasCtModule(true, None, CurrentTransformer));
    // A fitted CT module is not enough; the flag must be set as well.
    EXPECT_FALSE(hasCtModule(false, None, CurrentTransformer));
    EXPECT_FALSE(hasCtModule(true, AnalogInput, None));
}

TEST(SetPageDisplay, TopDisplayClamp)
{
    EXPECT_EQ(tdspIndex(3, true), 3); // kept: beyond the three items, so no selection
    EXPECT_EQ(tdspIndex(7, true), 1);
    EXPECT_EQ(tdspIndex(2, true), 2);
    // The flag decides whether 2 is a valid position. Without it 2 falls back to 1, as does the
    // negative value below.
    EXPECT_EQ(tdspIndex(2, false), 1);
    EXPECT_EQ(tdspIndex(-1, false), 1);
    EXPECT_EQ(tdspIndex(0, false), 0);
}

TEST(SetPageDisplay, BottomDisplayItemsAndCodes)
{
    // The flags are second sensor, then CT module. The numbers are entries of SetPageItems and
    // stand one above the code: entry 5 is the text "4 - CT Module Current".
    EXPECT_EQ(bdspItemEntries(false, false), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(bdspItemEntries(false, true), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(bdspItemEntries(true, false), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(bdspItemEntries(true, true), (std::vector<int>{1, 2, 3, 4, 5}));

    // CT without second sensor: the CT item stands at index 3 and means code 4.
    EXPECT_EQ(bdspIndex(4, false), 3);
    EXPECT_EQ(bdspCode(3, false, true), 4);
    // bdspListIndex is also told whether a CT module is fitted, which bdspIndex cannot know.
    EXPECT_EQ(bdspListIndex(4, false, true), 3);
    // Both modules: indices are codes.
    EXPECT_EQ(bdspIndex(4, true), 4);
    EXPECT_EQ(bdspIndex(3, true), 3);
    EXPECT_EQ(bdspCode(3, true, true), 3);
    EXPECT_EQ(bdspCode(4, true, true), 4);
    EXPECT_EQ(bdspListIndex(4, true, true), 4);
    // Neither: code 3 selects nothing, code 4 lands beyond the three items.
    EXPECT_EQ(bdspIndex(3, false), -1);
    EXPECT_EQ(bdspIndex(4, false), 3);
    // The two functions return different positions here, 3 and 4, but both lie beyond the three
    // items, so neither selects one.
    EXPECT_EQ(bdspListIndex(4, false, false), 4);
    EXPECT_EQ(bdspCode(2, false, false), 2);
    // Outside 0..4.
    EXPECT_EQ(bdspIndex(5, true), 0);
    // Values outside 0 to 4 select the first item, unlike code 3 without its sensor, which gives
    // -1.
    EXPECT_EQ(bdspIndex(-1, false), 0);
    // The round trip of every offered item.
    for (const bool second : {false, true})
        for (const bool ct : {false, true})
            for (int index = 0; index < int(bdspItemEntries(second, ct).size()); ++index) {
                // If this did not hold, reading the page and writing it back unchanged would alter
                // the controller's setting. With only a CT module, index 3 gives code 4, which
                // leads back to index 3.
                EXPECT_EQ(bdspIndex(bdspCode(index, second, ct), second), index) << second << ct << index;
                EXPECT_EQ(bdspListIndex(bdspCode(index, second, ct), second, ct), index) << second << ct << index;
            }
}

TEST(SetPageDisplay, ABottomDisplayCodeWithoutItsItemSelectsNothing)
{
    // Read or loaded, a code selects either no item or the item that writes it back.
    for (const bool second : {false, true})
        for (const bool ct : {false, true}) {
            const int count = int(bdspItemEntries(second, ct).size());
            for (int code = -2; code <= 6; ++code) {
                SCOPED_TRACE(testing::Message() << "second " << second << " ct " << ct << " code " << code);
                const int loaded = bdspListIndex(code, second, ct);
                // A position outside the list selects nothing, so there is no item whose code
                // could be compared.
                if (loaded >= 0 && loaded < count) {
                    EXPECT_EQ(bdspCode(loaded, second, ct), code);
                }
                const int read = bdspIndex(code, second);
                // Codes outside 0 to 4 are left out because bdspIndex maps them to the first item:
                // 5 gives index 0, which stands for code 0 and not 5.
                if (code >= 0 && code <= 4 && read >= 0 && read < count) {
                    EXPECT_EQ(bdspCode(read, second, ct), code);
                }
            }
        }
    // The second-sensor code on a controller with a CT module and no analog input module.
    EXPECT_EQ(bdspListIndex(3, false, true), -1);
    // Index 3 would select the CT item in this list, and writing the page would then turn code 3
    // into 4.
    EXPECT_EQ(bdspIndex(3, false), -1);
}

TEST(SetPageWrites, Orders)
{
    // Joins the keys with a space after each one, so the expected strings end in a space too.
    const auto keys = [](const std::vector<Row>& order) {
        std::string s;
        for (const Row r : order)
            s += std::string(rows()[r].key) + " ";
        return s;
    };
    EXPECT_EQ(keys(writeOrder(SetTab, true)), "PSEt ALr1 ALr2 ALr3 ");
    EXPECT_EQ(keys(writeOrder(RunTab, true)), "TUNN ATTN AUTO RSSL BPLT ULSL LTCC ");
    // With the flag off LTCC is left out, and the rest keep their order.
    EXPECT_EQ(keys(writeOrder(RunTab, false)), "TUNN ATTN AUTO RSSL BPLT ULSL ");
    EXPECT_EQ(keys(writeOrder(DisplayTab, false)), "TDSP BDSP ");
    const std::string ramp = keys(writeOrder(RampTab, true));
    // Each key takes four characters and a space, so 30 characters cover the first six rows and 15
    // the last three.
    EXPECT_EQ(ramp.substr(0, 30), "STRA RSTO RSTY PU-1 TR-1 TS-1 ");
    EXPECT_EQ(ramp.substr(ramp.size() - 15), "PU-8 TR-8 TS-8 ");
    const std::string page = keys(writeOrder(std::nullopt, false));
    // Without a tab the order covers the whole page, tab after tab. The length is 14 keys of five
    // characters less the final space: 14 * 5 - 1 = 69.
    EXPECT_EQ(page.substr(0, 69), "PSEt ALr1 ALr2 ALr3 TUNN ATTN AUTO RSSL BPLT ULSL TDSP BDSP STRA RSTO");
    // One row fewer than the table, since LTCC is missing when the flag is off.
    EXPECT_EQ(writeOrder(std::nullopt, false).size(), 39u);
    EXPECT_EQ(writeOrder(std::nullopt, true).size(), 40u);
}

TEST(SetPageTexts, GivenTextsByteForByte)
{
    // Trailing blanks belong to the texts, so trimming them would fail here.
    EXPECT_STREQ(SetPageTexts[1][1], "1 - Process Set Value ");
    EXPECT_STREQ(SetPageTexts[1][11], "Display Page   ");
    // In Qt captions "&&" displays one ampersand, while a single one would mark a shortcut key.
    EXPECT_STREQ(SetPageTexts[1][14], "Ramp&&Soak Page");
    EXPECT_STREQ(SetPageTexts[2][1], "1- Prozess Sollwert");
    EXPECT_STREQ(SetPageTexts[0][14], "Ramp&&Soak Syf");
    EXPECT_STREQ(SetPageTexts[1][41], "38 - 8.soak segment time");
    EXPECT_STREQ(SetPageTexts[0][42], "Y");
    EXPECT_STREQ(SetPageItems[1][5], "4 - CT Module Current");
    EXPECT_STREQ(SetPageItems[1][0], "Wrong File");
}
