// The output 3 page's table, texts and decisions.
#include "pages/Io3PageRules.h"
#include "rules/ControllerState.h"

#include <gtest/gtest.h>

#include <string>

using namespace Io3PageRules;

TEST(Io3Table, ElevenRowsWithCaptionsNumberedByRegister)
{
    const auto& table = rows();
    ASSERT_EQ(table.size(), 11u);
    const int registers[11] = {113, 114, 115, 116, 117, 118, 163, 119, 120, 175, 176};
    const char* const keys[11] = {"OUT3", "CON3", "HYS3", "HYN3", "TM3", "LOU3", "ALS3", "ALT3", "ALH3", "AON3", "AOF3"};
    for (std::size_t r = 0; r < 11; ++r) {
        EXPECT_EQ(table[r].reg, registers[r]);
        EXPECT_STREQ(table[r].key, keys[r]);
        for (int language = 0; language < 3; ++language) {
            const std::string caption = Io3PageTexts[language][table[r].textEntry];
            const std::string number = std::to_string(table[r].reg + 1) + " - ";
            EXPECT_EQ(caption.substr(0, number.size()), number) << caption;
        }
    }
    // The comma filter on HYS3, TM3 and ALH3 only.
    for (std::size_t r = 0; r < 11; ++r)
        EXPECT_EQ(table[r].filter == KeyFilter::Comma, r == HYS || r == TM || r == ALH) << keys[r];
    EXPECT_STREQ(table[AOF].companion.name, "LATCH3");
    EXPECT_EQ(table[AOF].maxLength, 4);
    EXPECT_EQ(table[ALH].maxLength, 6);
    EXPECT_STREQ(table[HYN].items[1].text, "1-SV, SV±HYS");
    EXPECT_EQ(table[OUT].items[0].entry, 14);
    EXPECT_EQ(table[ALS].items[1].entry, 18);
    EXPECT_EQ(table[CON].clamp.apply(5), 1);
    EXPECT_EQ(table[OUT].clamp.apply(-1), 2);
}

TEST(Io3Table, TextsAsTheyStand)
{
    EXPECT_STREQ(Io3PageTexts[1][0], "O3 Relay Page  ");
    EXPECT_STREQ(Io3PageTexts[1][8], "120 - Type      ");
    EXPECT_STREQ(Io3PageTexts[1][5], "118 - Minimum OFF time  ");
    EXPECT_STREQ(Io3PageTexts[2][13], "Haltefunktion (Alarm)");
    EXPECT_STREQ(Io3PageItems[2][6], "PV 2. Prozesswert ausserhalb Bereich");
    EXPECT_STREQ(Io3PageItems[1][LogicOutputFirstItem], "Alarm Output");
    EXPECT_STREQ(Io3PageItems[1][AlarmTypeFirstItem + 6], "CT Alarm");
    EXPECT_STREQ(Io3PageItems[0][16], "Lojik çıkış");
}

TEST(Io3Decisions, BothSlotsCount)
{
    struct Case {
        int io1, io2;
        bool analogInput, ct;
    };
    const Case cases[] = {
        {14, 14, false, false}, {10, 14, true, false}, {14, 10, true, false},
        {2, 0, false, true},    {0, 2, false, true},   {10, 2, true, true},
    };
    for (const Case& c : cases) {
        const Modules m = modulesOf(c.io1, c.io2);
        EXPECT_EQ(m.analogInput, c.analogInput) << c.io1 << " " << c.io2;
        EXPECT_EQ(m.ctModule, c.ct) << c.io1 << " " << c.io2;
    }
    EXPECT_EQ(alarmHysteresisDecimals(1, modulesOf(14, 10), 1, 3), 3);
    EXPECT_EQ(alarmHysteresisDecimals(1, modulesOf(2, 14), 1, 3), 1);
    EXPECT_EQ(alarmHysteresisDecimals(0, modulesOf(10, 10), 1, 3), 1);
}

// -1 is no selection.
TEST(Io3Decisions, LayoutsOfTheReadAndTheHandlers)
{
    struct Case {
        int function, control, logicFunction;
        Layout layout;
    };
    // The read and the OUT3 and LOU3 picks decide alike.
    const Case cases[] = {
        {2, 1, 0, Layout::AlarmOutput}, {2, 0, 3, Layout::LogicOutput}, {2, 0, -1, Layout::LogicOutput},
        {0, 1, 0, Layout::PidOutput},   {1, 0, 0, Layout::OnOffOutput}, {0, 5, 0, Layout::OnOffOutput},
        {1, -1, 0, Layout::OnOffOutput}, {7, 1, 0, Layout::AlarmOutput},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outputLayout(c.function, c.control, c.logicFunction), c.layout)
            << c.function << c.control << c.logicFunction;
    EXPECT_EQ(controlChanged(2, 1), Layout::None);
    EXPECT_EQ(controlChanged(0, 1), Layout::PidOutput);
    EXPECT_EQ(controlChanged(0, 0), Layout::OnOffOutput);
    EXPECT_EQ(controlChanged(1, -1), Layout::OnOffOutput);
}

TEST(Io3Decisions, Orders)
{
    EXPECT_EQ(writeOrder(false), (std::vector<Row>{OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH}));
    EXPECT_EQ(writeOrder(true), (std::vector<Row>{OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF}));
    EXPECT_EQ(loadOrder(), (std::vector<Row>{OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF}));
}
