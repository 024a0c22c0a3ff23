/*
 * Checks the rules of a settings page without building any window: the row table, the item lists,
 * the texts in three languages, the gates that depend on fitted modules, and the order in which
 * registers are written. The tests read one table through rows(), indexed by Row, and the rules
 * hand back Row values that lead into that same table. So a changed register, key or row order
 * shows up in several tests at once. The cases are plain data tables run through a loop, and the
 * row's key or the case's label is streamed into many of the checks to tell which case failed.
 */
#include "pages/GennPageRules.h"
#include "rules/ControllerState.h"
#include "rules/RowNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace GennPageRules;

// Expected values are written out in full instead of being computed, because names do not follow
// from the key by one pattern: "SU-L" gives the caption SU_L, "ldEF" gives LDEF_L, and ULHY gives
// names that start with YLHY.
TEST(GennPageTable, RowsKeysRegistersCaptionsAndNames)
{
    struct Expected {
        Row row;
        const char* key;
        int reg;
        Tab tab;
        const char* english;
        const char* caption; // caption label
        const char* editor;
        const char* mnemonic; // label
        const char* button;
        // Zero goes with the combo rows, which have no text to limit; each row with an edit has a
        // limit of 3, 4 or 6 characters.
        int maxLength; // edits
    };
    // clang-format off
    const Expected cases[] = {
        {LDEF, "ldEF", 181, GennTab, "181 - Load defaults on startup", "LDEF_L", "LDEF_BOX", "LDEF_", "LDEF_YAZ", 0},
        {AFLT, "aflt", 182, GennTab, "182 - Analog filter level", "AFLT_L", "AFLT_BOX", "AFLT_", "AFLT_YAZ", 0},
        {SU_L, "SU-L", 121, GennTab, "122 - SV lower limiter", "SU_L", "SU_L_TEXT", "SU_L_", "SU_L_YAZ", 6},
        {SU_U, "SU-U", 122, GennTab, "123 - SV upper limiter", "SU_U", "SU_U_TEXT", "SU_U_", "SU_U_YAZ", 6},
        {SUL2, "SUL2", 164, GennTab, "165 - 2nd sensor SV lower limiter", "SUL2", "SUL2_TEXT", "SUL2_", "SUL2_YAZ", 6},
        {SUU2, "SUU2", 165, GennTab, "166 - 2nd sensor SV upper limiter", "SUU2", "SUU2_TEXT", "SUU2_", "SUU2_YAZ", 6},
        {ULTT, "ULTT", 167, GennTab, "168 - Valve travel time", "ULTT", "ULTT_TEXT", "ULTT_", "ULTT_YAZ", 3},
        {ULHY, "ULHY", 168, GennTab, "169 - Valve min. on time", "YLHY", "YLHY_TEXT", "YLHY_", "YLHY_YAZ", 3},
        {SADR, "SADR", 123, CommTab, "124 - Slave Address", "SADR", "SADR_TEXT", "SADR_", "SADR_YAZ", 3},
        {BAUD, "BAUD", 124, CommTab, "125 - Baud Rate", "BAUD", "BAUD_BOX", "BAUD_", "BAUD_YAZ", 0},
        {PRTY, "PRTY", 125, CommTab, "126 - Parity", "PRTY", "PRTY_BOX", "PRTY_", "PRTY_YAZ", 0},
        {STPB, "STPB", 126, CommTab, "127 - Stop bit", "STPB", "STPB_BOX", "STPB_", "STPB_YAZ", 0},
        {OPPS, "OPPS", 127, PassTab, "128 - Operator Password", "OPPS", "OPPS_TEXT", "OPPS_", "OPPS_YAZ", 4},
        {TCPS, "TCPS", 128, PassTab, "129 - Technician Password", "TCPS", "TCPS_TEXT", "TCPS_", "TCPS_YAZ", 4},
    };
    // clang-format on
    ASSERT_EQ(rows().size(), std::size_t(RowCount));
    // Together with the check above, this makes a row added to the table fail here until it gets a
    // case of its own. Both are ASSERTs because the loop indexes rows() by c.row.
    ASSERT_EQ(std::size(cases), std::size_t(RowCount));
    for (const Expected& c : cases) {
        // The lookup goes by Row value, not by position in cases, so it also proves that each enum
        // value points at the right entry of the table.
        const RowSpec& r = rows()[c.row];
        EXPECT_STREQ(r.key, c.key);
        EXPECT_EQ(r.reg, c.reg) << c.key;
        EXPECT_EQ(r.group, c.tab) << c.key;
        // The first index is the language: 0 is Turkish, 1 English and 2 German. The second is the
        // text entry that the row carries.
        EXPECT_STREQ(GennPageTexts[1][r.textEntry], c.english) << c.key;
        const RowNames names = rowNames(r.key);
        EXPECT_EQ(names.caption, c.caption);
        // Names for both kinds of editor come out of rowNames, which sees just the key. Which one
        // applies is decided by the row: a combo takes the _BOX name, an edit the _TEXT name.
        EXPECT_EQ(r.isCombo() ? names.box : names.edit, c.editor);
        EXPECT_EQ(names.mnemonic, c.mnemonic);
        EXPECT_EQ(names.button, c.button);
        EXPECT_EQ(r.maxLength, c.maxLength) << c.key;
        EXPECT_EQ(r.guard, WriteGuard::Always) << c.key; // a row's own button tests nothing
    }
}

TEST(GennPageTable, DisplaysAndKeyFilters)
{
    const auto& t = rows();
    // The SV limiters have no decimals of their own to show. They name a source, the PV or the
    // module, and numberText is then given the count as an argument.
    EXPECT_EQ(t[SU_L].decimalsFrom, RowDecimals::Pv);
    EXPECT_EQ(t[SU_U].decimalsFrom, RowDecimals::Pv);
    EXPECT_EQ(t[SUL2].decimalsFrom, RowDecimals::Module);
    EXPECT_EQ(t[SUU2].decimalsFrom, RowDecimals::Module);
    // PV decimals 0 shows the plain integer, not FormatValue's padded form.
    EXPECT_EQ(numberText(t[SU_L], 0, 800), "800");
    EXPECT_EQ(numberText(t[SU_L], 1, 800), "80.0");
    EXPECT_EQ(numberText(t[ULTT], t[ULTT].decimals, 60), "60");
    // ULHY has a fixed count of one decimal in the table, so the stored integer 15 reads "1.5",
    // while ULTT, with none, shows 60 unchanged.
    EXPECT_EQ(numberText(t[ULHY], t[ULHY].decimals, 15), "1.5");
    EXPECT_EQ(numberText(t[SADR], t[SADR].decimals, 247), "247");
    EXPECT_EQ(numberText(t[OPPS], t[OPPS].decimals, 1234), "1234");
    for (const Row r : {SU_L, SU_U, SUL2, SUU2, ULTT, ULHY})
        EXPECT_EQ(t[r].filter, KeyFilter::Comma) << t[r].key;
    for (const Row r : {SADR, OPPS, TCPS})
        EXPECT_EQ(t[r].filter, KeyFilter::Digits) << t[r].key;
    // Runs over the whole table, so it fails both when a password row loses its mask and when some
    // other row gains one.
    for (int r = 0; r < RowCount; ++r)
        EXPECT_EQ(t[std::size_t(r)].masked, r == OPPS || r == TCPS) << t[std::size_t(r)].key;
}

TEST(GennPageTable, ComboItemsAndClamps)
{
    const auto& t = rows();
    // An item without a fixed text has a null pointer, and building a std::string from null is
    // undefined behaviour. The "?" stands in its place, so a missing text shows up as a failed
    // comparison.
    auto fixedItems = [&](Row r) {
        std::vector<std::string> out;
        for (const ItemRef& i : t[r].items)
            out.push_back(i.text ? i.text : "?");
        return out;
    };
    EXPECT_EQ(fixedItems(BAUD), (std::vector<std::string>{"0-1200", "1-2400", "2-4800", "3-9600", "4-19200"}));
    EXPECT_EQ(fixedItems(PRTY), (std::vector<std::string>{"0 - none", "1 - odd", "2 - even"}));
    EXPECT_EQ(fixedItems(STPB), (std::vector<std::string>{"0 - 1 stop bit", "1 - 2 stop bit"}));
    // The sizes are asserted first because the checks below index items[1] and items[2].
    ASSERT_EQ(t[LDEF].items.size(), 2u);
    ASSERT_EQ(t[AFLT].items.size(), 3u);
    // Items of this kind hold an entry number instead of a text; the text is looked up in
    // GennPageItems under the current language.
    EXPECT_TRUE(t[LDEF].languageItems);
    EXPECT_STREQ(GennPageItems[0][t[LDEF].items[1].entry], "1 - Aktif");
    EXPECT_STREQ(GennPageItems[2][t[AFLT].items[2].entry], "2 - High");

    // For the clamped lists a value outside the range goes to the last item, even from below: BAUD
    // has items 0 to 4, so both 7 and -1 give 4, not 0.
    struct Case {
        Row row;
        int value;
        int index;
    };
    // clang-format off
    const Case cases[] = {
        {BAUD, 7, 4},  {BAUD, -1, 4}, {BAUD, 0, 0},  {BAUD, 4, 4},  {PRTY, -1, 2}, {PRTY, 3, 2}, {PRTY, 1, 1},
        {STPB, 0, 0},  {STPB, 1, 1},  {STPB, 5, 1},  {STPB, -1, 1},
        // No clamp: a value outside the items leaves the box without a selection.
        {LDEF, 3, 3},  {LDEF, -1, -1}, {AFLT, 5, 5},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(t[c.row].clamp.apply(c.value), c.index) << t[c.row].key << " " << c.value;
}

TEST(GennPageTexts, TabsAndTheLanguagesAsGiven)
{
    EXPECT_STREQ(GennPageTexts[1][TabTextEntries[CommTab]], "Comm Page");
    EXPECT_STREQ(GennPageTexts[2][TabTextEntries[GennTab]], "Sollwert Einstellbegrenzung");
    EXPECT_STREQ(GennPageTexts[2][TabTextEntries[PassTab]], "Paßworteinstellung");
    EXPECT_STREQ(GennPageTexts[0][CommTabText], "Comm Sayfası");
    // The German table keeps English words where it has them.
    EXPECT_STREQ(GennPageTexts[2][LdefText], "181 - Load defaults on startup");
    EXPECT_STREQ(GennPageItems[2][LdefDisabledItem], "0 - Disabled");
    EXPECT_STREQ(GennPageTexts[2][UlttText], "168 - Motorventil Schliess-/Öffnungszeit");
    EXPECT_STREQ(GennPageTexts[0][UlhyText], "169 - Vana min.pulse zamanı");
    // Row captions carry register + 1, except LDEF and AFLT, which show the register.
    for (int language = 0; language < 3; ++language)
        for (const RowSpec& r : rows()) {
            const int shown = r.reg >= 181 ? r.reg : r.reg + 1;
            // Searching with rfind from position 0 can match only at the very start, so a result
            // of 0 means the caption begins with the number. SU-L has register 121 and must start
            // with "122 - ".
            EXPECT_EQ(std::string(GennPageTexts[language][r.textEntry]).rfind(std::to_string(shown) + " - ", 0), 0u)
                << language << " " << r.key;
        }
}

TEST(GennPageGates, SecondSensorAndValve)
{
    using namespace ModuleCode;
    // An analog input module in either slot is enough, which is why the two calls put it in
    // different places.
    EXPECT_TRUE(hasSecondSensor(AnalogInput, None));
    EXPECT_TRUE(hasSecondSensor(SwitchingA, AnalogInput));
    EXPECT_FALSE(hasSecondSensor(SwitchingA, LogicInput));
    EXPECT_FALSE(hasSecondSensor(None, None));

    // Only code 0 in IO1 asks for the valve registers; code 8 does not count.
    EXPECT_TRUE(valveRegistersApply(SwitchingA));
    for (const int code : {SwitchingB, AnalogOutput, AnalogInput, LogicInput, CurrentTransformer, None})
        EXPECT_FALSE(valveRegistersApply(code)) << code;
    // Zero alone hides the valve rows; a negative value shows them just as 1 does.
    EXPECT_FALSE(valveShown(0));
    EXPECT_TRUE(valveShown(1));
    EXPECT_TRUE(valveShown(-1));
    // With the second sensor's rows on show the valve rows go below them; otherwise they move up
    // into the free places.
    EXPECT_EQ(valvePlace(AnalogInput), ValvePlace::BelowSecondSensor);
    EXPECT_EQ(valvePlace(SwitchingA), ValvePlace::InSecondSensorPlaces);
    EXPECT_EQ(valvePlace(None), ValvePlace::InSecondSensorPlaces);
}

TEST(GennPageWrites, TabsAndThePageWithTheSerialSettingsLast)
{
    // LDEF and AFLT are on this tab too, but they are not part of its write order, nor of the
    // page's order below.
    EXPECT_EQ(tabWriteOrder(GennTab), (std::vector<Row>{SU_L, SU_U, SUL2, SUU2, ULTT, ULHY}));
    EXPECT_EQ(tabWriteOrder(CommTab), (std::vector<Row>{SADR, BAUD, PRTY, STPB}));
    EXPECT_EQ(tabWriteOrder(PassTab), (std::vector<Row>{OPPS, TCPS}));

    // Joins the two lists in the order the page sends them and compares registers instead of rows,
    // so the check holds for what goes out on the line.
    std::vector<int> page;
    for (const Row r : rowsBeforeSerialSettings())
        page.push_back(rows()[r].reg);
    for (const Row r : serialSettingsRows())
        page.push_back(rows()[r].reg);
    // Registers 123..126 move the controller's own line: nothing after them.
    EXPECT_EQ(page, (std::vector<int>{121, 122, 164, 165, 167, 168, 127, 128, 123, 124, 125, 126}));
}

TEST(GennPageWrites, AtMostOneSerialSettingChangesAndItGoesLast)
{
    const SerialSettings reported = {1, 4, 0, 0}; // slave 1, 19200 baud, no parity, one stop bit
    constexpr std::nullopt_t unsent = std::nullopt;
    struct Case {
        const char* what;
        SerialValues toSend;
        // The changed row moves to the end and the others keep their order. With baud rate 3
        // against the reported 4, BAUD leaves its second place and the result is SADR, PRTY, STPB,
        // BAUD.
        std::vector<Row> rows;
        bool refused;
    };
    // clang-format off
    const Case cases[] = {
        {"none changed", {1, 4, 0, 0}, {SADR, BAUD, PRTY, STPB}, false},
        {"address", {2, 4, 0, 0}, {BAUD, PRTY, STPB, SADR}, false},
        {"baud rate", {1, 3, 0, 0}, {SADR, PRTY, STPB, BAUD}, false},
        {"parity", {1, 4, 2, 0}, {SADR, BAUD, STPB, PRTY}, false},
        {"stop bits", {1, 4, 0, 1}, {SADR, BAUD, PRTY, STPB}, false},
        {"address and baud rate", {2, 3, 0, 0}, {}, true},
        {"baud rate and parity", {1, 3, 2, 0}, {}, true},
        {"all four", {9, 0, 1, 1}, {}, true},
        {"an unsent row is no change", {unsent, 3, 0, unsent}, {SADR, PRTY, STPB, BAUD}, false},
        {"nothing to send", {unsent, unsent, unsent, unsent}, {SADR, BAUD, PRTY, STPB}, false},
        {"two changed, one row unsent", {unsent, 3, 2, 0}, {}, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A refusal comes with an empty list, so two changes at once write nothing at all, not
        // even the unchanged rows.
        const SerialWrite w = serialSettingsWrite(c.toSend, reported);
        EXPECT_EQ(w.rows, c.rows) << c.what;
        EXPECT_EQ(w.refused, c.refused) << c.what;
    }
    // Never read: every row in its order, whatever differs.
    const SerialWrite unread = serialSettingsWrite({2, 3, 2, 1}, std::nullopt);
    // Without reported settings there is nothing to compare with, so no row counts as changed and
    // four new values are not refused.
    EXPECT_EQ(unread.rows, (std::vector<Row>{SADR, BAUD, PRTY, STPB}));
    EXPECT_FALSE(unread.refused);
}

TEST(GennPageWrites, AddressToSendIsWhatTheRangeCheckTakes)
{
    struct Case {
        const char* text;
        // Empty when no address may be sent, which covers text without a number and numbers
        // outside 1 to 247. The leading number is read as a decimal and cut to an integer, so
        // "3.9" gives 3, "1e2" gives 100, and the tail of "7x" is ignored.
        std::optional<int> address;
    };
    // clang-format off
    const Case cases[] = {
        {"5", 5}, {"1", 1}, {"247", 247}, {" 12", 12}, {"3.9", 3}, {"7x", 7}, {"1e2", 100},
        {"248", std::nullopt}, {"0", std::nullopt}, {"-3", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(addressToSend(c.text), c.address) << c.text;
}
