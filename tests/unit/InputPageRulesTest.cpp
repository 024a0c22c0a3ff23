/*
 * These tests pin the input page's rules as literal expectations: the row table, its captions and
 * items in three languages, the rows of each layout, the clamps of stored values, and the orders
 * of writing and loading. The helpers turn a list of rows into keys or registers by using each Row
 * value as an index into rows(), so the enumerators and the table must keep the same order.
 * Registers, layouts and version limits appear in several tests, so a change to one rule usually
 * has to be followed through more than one of them.
 */
#include "pages/InputPageRules.h"
#include "rules/RowNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace InputPageRules;

namespace {

// Joins the keys with single blanks and none in front, because the separator is added only once
// the output is non-empty. An empty list gives an empty string.
std::string keysOf(const std::vector<Row>& order)
{
    std::string out;
    for (const Row r : order)
        out += std::string(out.empty() ? "" : " ") + rows()[std::size_t(r)].key;
    return out;
}

// Registers instead of keys, since the write order is compared by address.
std::vector<int> registersOf(const std::vector<Row>& order)
{
    std::vector<int> out;
    for (const Row r : order)
        out.push_back(rows()[std::size_t(r)].reg);
    return out;
}

// Item texts joined by "|", an entry of the items table as "#entry".
std::string itemsText(const std::vector<ItemRef>& items)
{
    // An item with a null text is shown by its entry number, so an item with entry 7 reads "#7"
    // and a fixed text can't be mistaken for one that is looked up by language.
    std::string out;
    for (const ItemRef& item : items)
        out += std::string(out.empty() ? "" : "|") + (item.text ? item.text : "#" + std::to_string(item.entry));
    return out;
}

// The seventeen point keys in table order, separated just as keysOf separates them, so that the
// string can be spliced into the multi-point and load-order expectations.
const char* const Points = "PO00 PO01 PO02 PO03 PO04 PO05 PO06 PO07 PO08 PO09 PO10 PO11 PO12 PO13 PO14 PO15 PO16";

} // namespace

TEST(InputPageTable, ThirtyFourRowsOverTheirRegisters)
{
    const auto& table = rows();
    // A fatal check, because the lines below index the table with Row values.
    ASSERT_EQ(table.size(), std::size_t(RowCount));
    ASSERT_EQ(RowCount, 34);
    std::set<int> registers;
    std::set<std::string> bases;
    for (const RowSpec& r : table) {
        registers.insert(r.reg);
        bases.insert(rowNames(r.key).base);
    }
    // 38 to 68 are 31 registers, and these three make 34. As the table has 34 rows as well,
    // equality of the sets also proves that no two rows share a register.
    std::set<int> expected{169, 179, 180};
    for (int reg = 38; reg <= 68; ++reg)
        expected.insert(reg);
    EXPECT_EQ(registers, expected);
    // Two keys that gave the same base would collapse in the set and make it smaller than the
    // table.
    EXPECT_EQ(bases.size(), table.size());
    // The base is all capitals while the key keeps its mixed case, as the two string checks below
    // show.
    EXPECT_EQ(rowNames(table[LPAD].key).base, "LPAD");
    EXPECT_EQ(rowNames(table[UPAD].key).base, "UPAD");
    EXPECT_STREQ(table[LPAD].key, "LPAd");
    EXPECT_STREQ(table[UPAD].key, "uPAd");
    EXPECT_EQ(table[pointRow(16)].reg, 62);
    EXPECT_STREQ(table[pointRow(16)].key, "PO16");
}

TEST(InputPageTable, CaptionsAreNumberedByRegister)
{
    for (const RowSpec& r : rows()) {
        // 179 and 180 show the address itself, every other row the address plus one.
        const int shown = r.reg >= 179 ? r.reg : r.reg + 1;
        // The separator belongs to the prefix: register 68 must start with "69 - ", register 169
        // with "170 - " and register 179 with "179 - ". Calling rfind with position 0 looks for
        // the prefix at the start only.
        const std::string number = std::to_string(shown) + " - ";
        // Entry 0 is the page title and entry 32 a one-character text, so neither can be a row's
        // caption.
        ASSERT_GE(r.textEntry, 1) << r.key;
        ASSERT_NE(r.textEntry, 32) << r.key;
        for (int language = 0; language < 3; ++language)
            EXPECT_EQ(std::string(InputPageTexts[language][r.textEntry]).rfind(number, 0), 0u)
                << r.key << " " << InputPageTexts[language][r.textEntry];
    }
}

TEST(InputPageTable, EditorsAndFilters)
{
    for (const RowSpec& r : rows()) {
        // A combo is checked for having items only; length and key filter are expected of the edit
        // fields.
        if (r.isCombo()) {
            EXPECT_FALSE(r.items.empty()) << r.key;
            continue;
        }
        EXPECT_EQ(r.maxLength, std::string(r.key) == "COEF" ? 5 : 6) << r.key;
        EXPECT_EQ(r.filter, KeyFilter::Comma) << r.key;
    }
    const auto& t = rows();
    // Two rows have decimals of their own, one for IFLT and three for COEF. The rows in the loop
    // below take theirs from Pv instead, with PO00 and PO16 standing for both ends of the points.
    EXPECT_EQ(t[IFLT].decimalsFrom, RowDecimals::Fixed);
    EXPECT_EQ(t[IFLT].decimals, 1);
    EXPECT_EQ(t[COEF].decimalsFrom, RowDecimals::Fixed);
    EXPECT_EQ(t[COEF].decimals, 3);
    for (const Row r : {TPOL, TPOH, PO00, PO16, LOL, UPL, PUOF, LPAD, UPAD})
        EXPECT_EQ(t[r].decimalsFrom, RowDecimals::Pv) << t[r].key;
    // Combos whose items follow the language.
    for (int r = 0; r < RowCount; ++r)
        EXPECT_EQ(t[std::size_t(r)].languageItems, r == ISSL || r == UCAL || r == CJNC) << t[std::size_t(r)].key;
}

TEST(InputPageTable, FixedItemLists)
{
    const auto& t = rows();
    auto texts = [](const RowSpec& r) { return itemsText(r.items); };
    // Letters come in pairs, and the odd position of each pair is the one that oneDecimalType
    // reports as true.
    EXPECT_EQ(texts(t[TCSL]),
              "0 - L|1 - L|2 - J|3 - J|4 - K|5 - K|6 - R|7 - R|8 - S|9 - S|10 - T|11 - T|12 - B|"
              "13 - B|14 - E|15 - E|16 - N|17 - N|18 - C|19 - C");
    // Both texts differ only in their number; the second is the one-decimal type.
    EXPECT_EQ(texts(t[RTDS]), "0 - PT100|1 - PT100");
    EXPECT_EQ(texts(t[UASL]), "0 - (0..50 mV)|1 - (0..5V)|2 - (0..10V)|3 - (0..20mA)|4 - (4..20mA)");
    EXPECT_EQ(texts(t[DPNT]), "0 - 9999|1 - 999.9|2 - 99.99|3 - 9.999");
    // Entries of InputPageItems: 7, 8 and 1 are "TC", "RTD" and "Other" in English. Their
    // positions 0, 1 and 2 are the input kinds that layoutFor and unitItems take.
    EXPECT_EQ(texts(t[ISSL]), "#7|#8|#1");
    EXPECT_EQ(texts(t[UCAL]), "#2|#3|#4");
    EXPECT_EQ(texts(t[CJNC]), "#5|#6");
}

TEST(InputPageTexts, PinnedTexts)
{
    // The first index is the language: 0 Turkish, 1 English, 2 German. Trailing blanks are part of
    // the text.
    EXPECT_STREQ(InputPageTexts[1][0], "Input Type Page    ");
    EXPECT_STREQ(InputPageTexts[0][0], "Proses Tipi Sayfası");
    EXPECT_STREQ(InputPageTexts[2][0], "Konfiguration Eingang");
    // Spacing and capitals vary between neighbouring entries, here "0.Wert" against "1. Wert", and
    // are compared exactly.
    EXPECT_STREQ(InputPageTexts[2][9], "47 - Mehrpunktkalibrierung;0.Wert");
    EXPECT_STREQ(InputPageTexts[2][10], "48 - Mehrpunktkalibrierung;1. Wert");
    EXPECT_STREQ(InputPageTexts[0][2], "40 - Tip ve Giriş skala seçimi");
    EXPECT_STREQ(InputPageTexts[0][3], "41 - Tip ve Giriş Skala seçimi");
    EXPECT_STREQ(InputPageTexts[0][33], "170 - Çarpım Katsayısı");
    EXPECT_STREQ(InputPageTexts[1][34], "179 - Low Point Adjustment");
    EXPECT_STREQ(InputPageTexts[2][35], "180 - Der obere Einstellungswert der Inputskala");
    EXPECT_STREQ(InputPageTexts[1][31], "69 - Cold Junction compensation");
    for (int language = 0; language < 3; ++language)
        EXPECT_EQ(std::string(InputPageTexts[language][32]).size(), 1u);

    const char* const english[ItemCount] = {"_=No unit", "Other", "None", "Two point", "Multi point",
                                            "No",        "Yes",   "TC",   "RTD"};
    const char* const turkish[ItemCount] = {"_Birim Yok", "Diğer", "Yok", "2 nokta", "Çok nokta",
                                            "Hayır",      "Evet",  "TC",  "RTD"};
    const char* const german[ItemCount] = {"_=ohne Einheit", "andere", "kein",        "Zweipunkt", "Mehrpunkt",
                                           "nein",           "ja",     "Thermoelem.", "PT100"};
    for (int e = 0; e < ItemCount; ++e) {
        // The arrays above stand in the order English, Turkish, German, so the language index is
        // written out for each instead of being looped over.
        EXPECT_STREQ(InputPageItems[0][e], turkish[e]);
        EXPECT_STREQ(InputPageItems[1][e], english[e]);
        EXPECT_STREQ(InputPageItems[2][e], german[e]);
    }
}

TEST(InputPageLayouts, RowOrderByLayoutAndVersion)
{
    // The adjustment rows follow UNIT and are expected for versions 15 to 18 only. CJNC closes the
    // thermocouple layouts and appears in no other.
    const std::string tcAdjusted = "ISSL TCSL UNIT LPAd uPAd LOL UPL PUOF IFLT CJNC";
    const std::string tcPlain = "ISSL TCSL UNIT LOL UPL PUOF IFLT CJNC";
    const std::string rtdAdjusted = "ISSL RTDS UNIT LPAd uPAd LOL UPL PUOF IFLT";
    const std::string rtdPlain = "ISSL RTDS UNIT LOL UPL PUOF IFLT";
    // COEF stands directly before UNIT and is expected for versions 9 to 18 in the three
    // linear-type layouts.
    const std::string linCoef = "ISSL UASL DPNT UCAL COEF UNIT LOL UPL PUOF IFLT";
    const std::string linPlain = "ISSL UASL DPNT UCAL UNIT LOL UPL PUOF IFLT";
    const std::string twoCoef = "ISSL UASL DPNT UCAL TPOL TPOH COEF UNIT LOL UPL PUOF IFLT";
    const std::string twoPlain = "ISSL UASL DPNT UCAL TPOL TPOH UNIT LOL UPL PUOF IFLT";
    const std::string multiCoef = "ISSL UASL DPNT UCAL " + std::string(Points) + " COEF UNIT LOL UPL PUOF IFLT";
    const std::string multiPlain = "ISSL UASL DPNT UCAL " + std::string(Points) + " UNIT LOL UPL PUOF IFLT";

    // One row per version, chosen on both sides of each limit: 8 and 9, 14 and 15, 18 and 19. At
    // 19 both the adjustment rows and COEF are gone again.
    struct Case {
        int version;
        std::string tc, rtd, linear, twoPoint, multiPoint;
    };
    // clang-format off
    const Case cases[] = {
        {8, tcPlain, rtdPlain, linPlain, twoPlain, multiPlain},
        {9, tcPlain, rtdPlain, linCoef, twoCoef, multiCoef},
        {14, tcPlain, rtdPlain, linCoef, twoCoef, multiCoef},
        {15, tcAdjusted, rtdAdjusted, linCoef, twoCoef, multiCoef},
        {18, tcAdjusted, rtdAdjusted, linCoef, twoCoef, multiCoef},
        {19, tcPlain, rtdPlain, linPlain, twoPlain, multiPlain},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The compared strings don't name the version, so the trace adds it to a failure.
        SCOPED_TRACE(c.version);
        EXPECT_EQ(keysOf(layoutRows(Layout::Thermocouple, c.version)), c.tc);
        EXPECT_EQ(keysOf(layoutRows(Layout::Resistance, c.version)), c.rtd);
        EXPECT_EQ(keysOf(layoutRows(Layout::Linear, c.version)), c.linear);
        EXPECT_EQ(keysOf(layoutRows(Layout::TwoPoint, c.version)), c.twoPoint);
        EXPECT_EQ(keysOf(layoutRows(Layout::MultiPoint, c.version)), c.multiPoint);
    }
}

TEST(InputPageLayouts, LayoutChosenByKindAndCalibration)
{
    // Calibration matters only for kind 2, where 0 and 1 have layouts of their own and the other
    // values tested, 2 and -1, give MultiPoint. Kind -1 has no layout, whatever the calibration.
    struct Case {
        int kind, calibration;
        std::optional<Layout> layout;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, Layout::Thermocouple}, {0, 2, Layout::Thermocouple}, {1, 1, Layout::Resistance},
        {2, 0, Layout::Linear},       {2, 1, Layout::TwoPoint},     {2, 2, Layout::MultiPoint},
        {2, -1, Layout::MultiPoint},  {-1, 0, std::nullopt},        {-1, 1, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(layoutFor(c.kind, c.calibration), c.layout) << c.kind << " " << c.calibration;
}

TEST(InputPageClamps, ReadClampsOfTheCombos)
{
    // A value outside the list, negative ones included, becomes the last position. TCSL has 20
    // items, so 25 and -1 both give 19, while 3 stays 3.
    struct Case {
        Row row;
        int value, index;
    };
    // clang-format off
    const Case cases[] = {
        {ISSL, 3, 2},   {ISSL, -1, 2},  {ISSL, 1, 1},  {TCSL, 25, 19}, {TCSL, -1, 19}, {TCSL, 3, 3},
        {RTDS, 7, 1},   {RTDS, -1, 1},  {RTDS, 0, 0},  {UASL, 5, 4},   {UASL, 2, 2},   {DPNT, 4, 3},
        {DPNT, 0, 0},   {UCAL, 3, 2},   {UCAL, -5, 2}, {UCAL, 1, 1},   {CJNC, 2, 1},   {CJNC, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(rows()[c.row].clamp.apply(c.value), c.index) << rows()[c.row].key << " " << c.value;
}

TEST(InputPageClamps, UnitListFollowsTheInputKind)
{
    // Kinds 0 and 1 offer the two temperature units only; the other kinds tested, -1 among them,
    // get the four-item list.
    EXPECT_EQ(itemsText(unitItems(0)), "°C|°F");
    EXPECT_EQ(itemsText(unitItems(1)), "°C|°F");
    EXPECT_EQ(itemsText(unitItems(2)), "°C|°F|U|#0");
    EXPECT_EQ(itemsText(unitItems(3)), "°C|°F|U|#0");
    EXPECT_EQ(itemsText(unitItems(-1)), "°C|°F|U|#0");

    struct Case {
        int value, count, index;
    };
    // Unlike the other combos, a unit outside the list falls back to position 0. The same stored 2
    // is therefore 0 in the two-item list and 2 in the four-item list.
    const Case cases[] = {{2, 2, 0}, {2, 4, 2}, {1, 2, 1}, {3, 4, 3}, {4, 4, 0}, {-1, 4, 0}, {-1, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(unitIndex(c.value, c.count), c.index) << c.value << " of " << c.count;
}

TEST(InputPageClamps, OneDecimalSensorTypes)
{
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(oneDecimalType(TCSL, i), i % 2 == 1) << i;
    // -1 is no position in either list and must not count as a one-decimal type.
    EXPECT_FALSE(oneDecimalType(TCSL, -1));
    EXPECT_FALSE(oneDecimalType(RTDS, 0));
    EXPECT_TRUE(oneDecimalType(RTDS, 1));
    EXPECT_FALSE(oneDecimalType(RTDS, -1));
}

TEST(InputPageWriting, PageWriteOrder)
{
    std::vector<int> gated{38, 39, 40, 41, 42, 43};
    for (int reg = 44; reg <= 62; ++reg)
        gated.push_back(reg);
    // Copied before 169 is appended, so both lists share 38 to 62 and differ by that one register.
    std::vector<int> plain = gated;
    gated.push_back(169);
    // The order is not ascending: 179 and 180 go between 63 and 64.
    for (const int reg : {63, 179, 180, 64, 65, 66, 67, 68}) {
        gated.push_back(reg);
        plain.push_back(reg);
    }
    // 9 and 18 are the outermost versions that write 169; 8 and 19 lie just outside. Registers 179
    // and 180 are written for all four.
    EXPECT_EQ(registersOf(writeOrder(9)), gated);
    EXPECT_EQ(registersOf(writeOrder(18)), gated);
    EXPECT_EQ(registersOf(writeOrder(8)), plain);
    EXPECT_EQ(registersOf(writeOrder(19)), plain);
}

TEST(InputPageLists, LoadOrderWithTheLayoutBeforeTheUnit)
{
    std::string out;
    // A layout step is printed as a marker and its row is not read.
    for (const ListLoadStep& s : listLoadOrder())
        out += std::string(out.empty() ? "" : " ") + (s.step == LoadStep::Layout ? "[layout]" : rows()[s.row].key);
    // All 34 rows occur once. The unit list depends on the input kind, so UNIT comes after the
    // layout step, and COEF is loaded last although the layouts show it before UNIT.
    EXPECT_EQ(out, "ISSL TCSL RTDS UASL DPNT UCAL TPOL TPOH " + std::string(Points) +
                       " [layout] UNIT LPAd uPAd LOL UPL PUOF IFLT CJNC COEF");
}
