// The output 3 page's decisions, as its description gives them to the
// switching output's: its lists over both module slots, the layouts of the
// read and of the change handlers; the orders of writing and loading, and its
// tables.
#include "pages/Io3PageRules.h"
#include "rules/ControllerState.h"
#include "rules/RowNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace Io3PageRules;

namespace {

// Short names keep the case tables below readable, since nearly each line names the modules of two
// slots.
constexpr int None = ModuleCode::None;
constexpr int Switching = ModuleCode::SwitchingA;
constexpr int AnalogIn = ModuleCode::AnalogInput;
constexpr int Ct = ModuleCode::CurrentTransformer;

ModuleCodes fitted(int io1, int io2)
{
    // The members are set by name because both codes are plain ints, and the compiler would not
    // notice if the slots were swapped.
    return {.io1 = io1, .io2 = io2};
}

} // namespace

// The list offered depends on two things separately: the version adds item 4, and an analog input
// module in either slot adds items 5 and 6. The list can therefore have a gap, 0 to 3 followed by
// 5 and 6.
TEST(Io3Lists, LogicOutputFunctionsByVersionAndAnAnalogInputInEitherSlot)
{
    struct Case {
        bool versionGated;
        ModuleCodes codes;
        int value;
        std::vector<int> items;
        // A value of -1 means no selection. The clamp follows the modules, not the length of the
        // list: without an analog input module a value past 4 becomes 3, even when item 4 is
        // offered, and with one -1 becomes 5 although item 6 exists. Value 4 passes the clamp in
        // any version, so the shorter list leaves it unselected.
        int selected;
    };
    // clang-format off
    const Case cases[] = {
        {false, fitted(None, None), 2, {0, 1, 2, 3}, 2},
        {false, fitted(None, None), 4, {0, 1, 2, 3}, -1},      // ramp/soak ended is not offered
        {false, fitted(None, None), 9, {0, 1, 2, 3}, 3},       // clamp
        {true, fitted(None, None), 4, {0, 1, 2, 3, 4}, 4},
        {true, fitted(AnalogIn, None), 5, {0, 1, 2, 3, 4, 5, 6}, 5},
        {true, fitted(None, AnalogIn), 6, {0, 1, 2, 3, 4, 5, 6}, 6},
        {false, fitted(None, AnalogIn), 5, {0, 1, 2, 3, 5, 6}, 5}, // "analog input PV out of range"
        {true, fitted(Switching, AnalogIn), -1, {0, 1, 2, 3, 4, 5, 6}, 5},
        {true, fitted(Ct, Switching), 5, {0, 1, 2, 3, 4}, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto choice = logicOutputChoice(io3Output(), c.value, c.versionGated, c.codes);
        EXPECT_EQ(choice.items, c.items) << c.value;
        EXPECT_EQ(choice.selected, c.selected) << c.value << " " << c.codes.io1 << "/" << c.codes.io2;
    }
}

TEST(Io3Lists, AlarmTypesBySensorVersionAndTheModulesOfBothSlots)
{
    struct Case {
        // Selects which set of types is offered, but only together with an analog input module.
        // Unlike in the hysteresis test below, -1 counts here as the module sensor.
        int sensor;
        bool versionGated;
        ModuleCodes codes;
        int value;
        std::vector<int> items;
        // Type 6 is a valid value whether or not the CT alarm is offered, so it ends as -1 when
        // the list stops at 5, while 7 is out of range and becomes 5. In the two-item list a value
        // out of range falls back to 0, the first item: 3 and 4 both give 0.
        int selected;
    };
    // clang-format off
    const Case cases[] = {
        // The process sensor: six types, the CT alarm with a CT module in either slot at 9..18.
        {0, true, fitted(None, None), 4, {0, 1, 2, 3, 4, 5}, 4},
        {0, true, fitted(None, None), 6, {0, 1, 2, 3, 4, 5}, -1},
        {0, true, fitted(Ct, None), 6, {0, 1, 2, 3, 4, 5, 6}, 6},
        {0, true, fitted(Switching, Ct), 6, {0, 1, 2, 3, 4, 5, 6}, 6},
        {0, false, fitted(Ct, None), 6, {0, 1, 2, 3, 4, 5}, -1},
        {0, true, fitted(None, None), 7, {0, 1, 2, 3, 4, 5}, 5}, // clamp
        // The module sensor with an analog input module in either slot: two process alarms.
        {1, true, fitted(AnalogIn, None), 3, {0, 1}, 0},
        {1, true, fitted(None, AnalogIn), 1, {0, 1}, 1},
        // Any sensor item but 0 measures the module, when one is fitted.
        {-1, true, fitted(None, AnalogIn), 4, {0, 1}, 0},
        // Without an analog input module the module sensor changes nothing.
        {1, true, fitted(None, None), 4, {0, 1, 2, 3, 4, 5}, 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto choice = alarmTypeChoice(io3Output(), c.value, c.sensor, c.versionGated, c.codes);
        EXPECT_EQ(choice.items, c.items) << c.sensor << " " << c.value;
        EXPECT_EQ(choice.selected, c.selected) << c.sensor << " " << c.value;
    }
}

// This function must pick the same decimals as the range check; otherwise the same typed digits
// would be shown at one scale and checked at another.
TEST(Io3Lists, AlarmHysteresisDecimalsAsTheRangeCheckTakesThem)
{
    struct Case {
        int sensor, alarmType;
        bool versionGated;
        ModuleCodes codes;
        // The call passes 2 and 3 as the PV and module decimals, so each result tells its source:
        // 1 can come only from the CT alarm rule.
        int decimals; // PV 2, module 3
    };
    // clang-format off
    const Case cases[] = {
        // The module's only for sensor item 1 with an analog input module in either slot.
        {1, 0, true, fitted(AnalogIn, None), 3},
        {1, 1, true, fitted(None, AnalogIn), 3},
        {0, 0, true, fitted(None, AnalogIn), 2},
        {-1, 0, true, fitted(None, AnalogIn), 2},
        {1, 0, true, fitted(Ct, Switching), 2},
        // Tenths for a CT alarm: type 6, a CT module in either slot, versions 9..18.
        {0, 6, true, fitted(Ct, None), 1},
        {0, 6, true, fitted(Switching, Ct), 1},
        {0, 6, false, fitted(Ct, None), 2},
        {0, 5, true, fitted(Ct, None), 2},
        {0, 6, true, fitted(None, None), 2},
        // The module sensor goes first, as in the range check.
        {1, 6, true, fitted(AnalogIn, Ct), 3},
        {0, 6, true, fitted(AnalogIn, Ct), 1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(alarmHysteresisDecimals(io3Output(), c.sensor, c.alarmType, c.versionGated, c.codes, 2, 3),
                  c.decimals)
            << c.sensor << " " << c.alarmType << " " << c.versionGated << " " << c.codes.io1 << "/" << c.codes.io2;
}

TEST(Io3Layouts, ReadAndOutputOrLogicFunctionPicked)
{
    struct Case {
        // Function is looked at first. For 0 and 1 control decides: 1 gives the PID layout,
        // anything else on/off. For other functions logicFunction decides: 0 gives the alarm
        // layout, anything else the logic one. So {2, 1, -1} ignores the control value and ends as
        // a logic output.
        int function, control, logicFunction;
        Layout layout;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, 0, Layout::PidOutput},    {1, 1, 3, Layout::PidOutput},   {0, 0, 0, Layout::OnOffOutput},
        {1, 0, 2, Layout::OnOffOutput},  {0, 5, 0, Layout::OnOffOutput}, // CON3 stored as 5
        {0, -1, 0, Layout::OnOffOutput}, // no CON3 selection
        {2, 1, 0, Layout::AlarmOutput},  {2, 0, 1, Layout::LogicOutput}, {2, 1, -1, Layout::LogicOutput},
        {-1, 1, 0, Layout::AlarmOutput}, // no OUT3 selection counts as a logic output
        {7, 0, 0, Layout::AlarmOutput},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Reading the registers and picking a function in the box must lead to the same layout, or
        // the page would change its rows after a reload with the same values. Each case therefore
        // goes through both functions.
        EXPECT_EQ(outputLayout(io3Output(), c.function, c.control, c.logicFunction), c.layout)
            << c.function << " " << c.control << " " << c.logicFunction;
        EXPECT_EQ(logicFunctionChanged(io3Output(), c.function, c.control, c.logicFunction), c.layout)
            << c.function << " " << c.control << " " << c.logicFunction;
    }
}

TEST(Io3Layouts, ControlActionPicked)
{
    EXPECT_EQ(controlChanged(io3Output(), 0, 1), Layout::PidOutput);
    EXPECT_EQ(controlChanged(io3Output(), 1, 0), Layout::OnOffOutput);
    EXPECT_EQ(controlChanged(io3Output(), 0, -1), Layout::OnOffOutput);
    // Control action means nothing for a function other than 0 or 1, so the handler answers None
    // instead of working out an alarm or logic layout. No selection, -1, is treated the same way.
    EXPECT_EQ(controlChanged(io3Output(), 2, 1), Layout::None);
    EXPECT_EQ(controlChanged(io3Output(), -1, 0), Layout::None);
}

TEST(Io3Layouts, RowsOfEachLayoutWithTheSensorAndDelayGates)
{
    using V = std::vector<Row>;
    // Analog input modules in both slots add nothing here, since the sensor row belongs to the
    // alarm layout alone. The expected lists stand in parentheses because the preprocessor would
    // otherwise split the macro's arguments at their commas.
    EXPECT_EQ(layoutRows(io3Output(), Layout::PidOutput, fitted(AnalogIn, AnalogIn), true), (V{OUT, CON}));
    EXPECT_EQ(layoutRows(io3Output(), Layout::OnOffOutput, fitted(None, None), true), (V{OUT, CON, HYS, HYN, TM}));
    // A logic output shows no sensor row even with an analog input module fitted, and no delay
    // rows even when the version has them.
    EXPECT_EQ(layoutRows(io3Output(), Layout::LogicOutput, fitted(None, AnalogIn), true), (V{OUT, LOU}));
    EXPECT_EQ(layoutRows(io3Output(), Layout::AlarmOutput, fitted(None, None), true),
              (V{OUT, LOU, ALT, ALH, AON, AOF}));
    // The last argument alone takes away AON and AOF; the rows before them stay as they were.
    EXPECT_EQ(layoutRows(io3Output(), Layout::AlarmOutput, fitted(None, None), false), (V{OUT, LOU, ALT, ALH}));
    // The sensor row goes in ahead of the alarm type, whose list depends on the chosen sensor.
    EXPECT_EQ(layoutRows(io3Output(), Layout::AlarmOutput, fitted(AnalogIn, None), true),
              (V{OUT, LOU, ALS, ALT, ALH, AON, AOF}));
    EXPECT_EQ(layoutRows(io3Output(), Layout::AlarmOutput, fitted(Switching, AnalogIn), false),
              (V{OUT, LOU, ALS, ALT, ALH}));
    // No layout means no rows at all, not even OUT, which the other layouts have in common.
    EXPECT_EQ(layoutRows(io3Output(), Layout::None, fitted(None, None), true), V{});
}

TEST(Io3Orders, PageWriteAndListLoad)
{
    using V = std::vector<Row>;
    // This is the order of the rows on the page, not of the registers: ALS has register 163 but is
    // written between LOU at 118 and ALT at 119. Unlike layoutRows, the write order takes no
    // layout or modules, only whether the delays exist.
    EXPECT_EQ(writeOrder(true), (V{OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF}));
    EXPECT_EQ(writeOrder(false), (V{OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH}));
    // The delays are loaded whatever the version.
    EXPECT_EQ(loadOrder(), (V{OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF}));
}

TEST(Io3Tables, RowsRegistersEditorsAndFilters)
{
    struct Expect {
        const char* key;
        int reg;
        bool combo;
        // As on the other rows tables, 0 goes with a combo, which takes no typed text.
        int maxLength;
        KeyFilter filter;
        // Entries run on from 1, with 0 kept for the page title. Entry 10 is skipped because it is
        // the text "W" and not the caption of a row, so AON goes on at 11.
        int textEntry;
    };
    // clang-format off
    const Expect expected[RowCount] = {
        {"OUT3", 113, true, 0, KeyFilter::None, 1},    {"CON3", 114, true, 0, KeyFilter::None, 2},
        {"HYS3", 115, false, 6, KeyFilter::Comma, 3},  {"HYN3", 116, true, 0, KeyFilter::None, 4},
        {"TM3", 117, false, 6, KeyFilter::Comma, 5},   {"LOU3", 118, true, 0, KeyFilter::None, 6},
        {"ALS3", 163, true, 0, KeyFilter::None, 7},    {"ALT3", 119, true, 0, KeyFilter::None, 8},
        {"ALH3", 120, false, 6, KeyFilter::Comma, 9},  {"AON3", 175, false, 4, KeyFilter::None, 11},
        {"AOF3", 176, false, 4, KeyFilter::None, 12},
    };
    // clang-format on
    const auto& rows = io3Rows();
    // Must stop the test on a mismatch, because the loop below indexes the table up to RowCount.
    ASSERT_EQ(rows.size(), std::size_t(RowCount));
    for (int r = 0; r < RowCount; ++r) {
        const RowSpec& def = rows[std::size_t(r)];
        const Expect& e = expected[r];
        EXPECT_STREQ(def.key, e.key);
        EXPECT_EQ(def.reg, e.reg) << e.key;
        EXPECT_EQ(def.isCombo(), e.combo) << e.key;
        EXPECT_EQ(def.maxLength, e.maxLength) << e.key;
        EXPECT_EQ(def.filter, e.filter) << e.key;
        EXPECT_EQ(def.textEntry, e.textEntry) << e.key;
        // AOF is the one row that carries a second control, the latch. Its name is null on the
        // others, so the check catches both a lost companion and one added to the wrong row.
        EXPECT_EQ(def.companion.name != nullptr, r == AOF) << e.key;
    }
    EXPECT_STREQ(rows[AOF].companion.name, "LATCH3");
    EXPECT_EQ(rowNames("HYS3").edit, "HYS3_TEXT");
    EXPECT_EQ(rowNames("OUT3").box, "OUT3_BOX");
    EXPECT_EQ(rowNames("AOF3").button, "AOF3_YAZ");
    // Read clamps of the fixed lists.
    EXPECT_EQ(rows[OUT].clamp.apply(-1), 2);
    // Values outside a fixed list go to its last item from either side: OUT has items up to 2, so
    // -1 and 3 both give 2, and ALS turns -3 into 1.
    EXPECT_EQ(rows[OUT].clamp.apply(3), 2);
    EXPECT_EQ(rows[CON].clamp.apply(5), 1);
    EXPECT_EQ(rows[HYN].clamp.apply(2), 1);
    EXPECT_EQ(rows[ALS].clamp.apply(-3), 1);
    EXPECT_EQ(rows[ALS].clamp.apply(0), 0);
}

// The shared switching output rules work from this description and not from the row table, so
// registers and row numbers exist twice. The test ties the two together; moving a register in one
// place alone fails here.
TEST(Io3Tables, DescriptionBlocksMatchTheRows)
{
    const auto& rows = io3Rows();
    const SwitchingOutput::OutputDescription& output = io3Output();
    // The description lists the page's rows by number, and each must stand at its own index,
    // because the shared rules return these numbers and the page uses them as Row values.
    for (int r = 0; r < RowCount; ++r)
        EXPECT_EQ(output.rows[std::size_t(r)], r);
    EXPECT_EQ(output.switching.first, rows[OUT].reg);
    // The last register of a block is first + count - 1. From 113 to 120 that is a count of 8. The
    // sensor selection at 163 lies outside this block and outside the delays at 175 and 176.
    EXPECT_EQ(output.switching.first + output.switching.count - 1, rows[ALH].reg);
    EXPECT_EQ(output.outputControl.first, rows[OUT].reg);
    EXPECT_EQ(output.outputControl.count, 2);
    EXPECT_EQ(output.delays.first, rows[AON].reg);
    EXPECT_EQ(output.delays.first + 1, rows[AOF].reg);
    EXPECT_STREQ(Io3PageTexts[1][output.latchText], "Latching");
    EXPECT_STREQ(Io3PageItems[1][output.logicOutputFirstItem], "Alarm Output");
    EXPECT_STREQ(Io3PageItems[1][output.alarmTypeFirstItem], "Process high alarm");
}

TEST(Io3Tables, TextsWithTheirBlanks)
{
    // Blanks at the end of a text count, since EXPECT_STREQ compares every character. Captions
    // show the register plus one, as on OUT3: register 113 reads "114 - Output Function  ".
    struct Text {
        int language, entry;
        const char* text;
    };
    // clang-format off
    const Text texts[] = {
        {0, 0, "O3 Röle Sayfası"},
        {1, 0, "O3 Relay Page  "},
        {2, 0, "Konfig. Relaisausgang IO3"},
        {1, 1, "114 - Output Function  "},
        {0, 2, "115 - Kontrol şekli "},
        {1, 5, "118 - Minimum OFF time  "},
        {2, 5, "118 - min. AUS-Zeit  "},
        {1, 6, "119 - Logic output function "},
        {1, 8, "120 - Type      "},
        {2, 7, "164 - Alarm Sensorauswahl"},
        {1, 10, "W"},
        {2, 11, "176 - Alarm Anzugsverzögert (s)"},
        {0, 12, "177 - Alarm Bırakmada Gecikmeli"},
        {2, 13, "Haltefunktion (Alarm)"},
    };
    // clang-format on
    for (const Text& t : texts)
        EXPECT_STREQ(Io3PageTexts[t.language][t.entry], t.text) << t.language << " " << t.entry;

    // clang-format off
    const Text items[] = {
        {2, 0, "Ausgang Alarm "},
        {1, 1, "Manual/Automatic"},
        {2, 6, "PV 2. Prozesswert ausserhalb Bereich"},
        {0, 6, "2.sen PV çalışma bandı dışında"},
        {1, 7, "Process high alarm"},
        {2, 12, "Bandalarm innerhalb"},
        {2, 13, "CT Stromwandler-Alarm"},
        {0, 14, "Isıtma"},
        {0, 16, "Lojik çıkış"},
        {1, 16, "Logic output"},
        {2, 17, "0- Prozess Eingangssensor"},
        {0, 18, "1 - Analog Modul Sensörü"},
    };
    // clang-format on
    for (const Text& t : items)
        EXPECT_STREQ(Io3PageItems[t.language][t.entry], t.text) << t.language << " " << t.entry;
    // The lists start where the read builds them.
    EXPECT_STREQ(Io3PageItems[1][LogicOutputFirstItem], "Alarm Output");
    // Alarm types follow the seven logic output functions in one table, so a type's text is found
    // at this first entry plus its number. The CT alarm is type 6, and 7 + 6 gives entry 13,
    // checked above in German.
    EXPECT_STREQ(Io3PageItems[1][AlarmTypeFirstItem], "Process high alarm");
    EXPECT_STREQ(Io3PageTexts[1][LatchText], "Latching");
}
