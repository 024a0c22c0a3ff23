// Scale limits of the main input and of the analog input modules.
#include "RulesFixture.h"
#include "rules/SensorRanges.h"

#include <iterator>
#include <string>

namespace {

// Inherits the fixture's thermocouple K in degC. ParameterRules remembers the thermocouple type it
// read last and falls back on it, so the order of lookups within a test matters.
class ScaleLimits : public RulesFixture {
protected:
    std::pair<std::string, std::string> scale(int reg)
    {
        // A limit that is missing becomes "none", so a comparison fails with a readable text
        // instead of reading an empty optional.
        const std::string low = rules.scaleMin(reg).value_or("none");
        const std::string high = rules.scaleMax(reg).value_or("none");
        return {low, high};
    }
    using Scale = std::pair<std::string, std::string>;
};

TEST_F(ScaleLimits, MainInputSensors)
{
    mainThermocouple(4, 0);
    EXPECT_EQ(scale(0), Scale("-200", "1300"));
    mainThermocouple(4, 1);
    EXPECT_EQ(scale(0), Scale("-328", "2372"));
    mainThermocouple(19, 0);
    EXPECT_EQ(scale(0), Scale("0", "9999"));
    // RTD types follow the 20 thermocouple rows in the shared table: RTD type 1 is row 20 + 1 =
    // 21, the PT100 with one decimal.
    mainRtd(1, 0);
    EXPECT_EQ(scale(0), Scale("-1999", "6500"));
    mainRtd(0, 7); // any unit but 0 is degF
    EXPECT_EQ(scale(0), Scale("-328", "1202"));
}

TEST_F(ScaleLimits, MainInputCalibrations)
{
    io.setHolding(38, 2); // linear
    // For a linear input register 43 picks the source of the limits: 0 the full range, 1 registers
    // 44 and 45, 2 the first and last point in registers 46 and 62.
    io.setHolding(43, 0);
    EXPECT_EQ(scale(0), Scale("-1999", "9999"));
    io.setHolding(43, 1);
    // The two ends may be stored in either order. Here 500 comes before 100, and the scale is
    // still 100 to 500.
    io.setHolding(44, 500);
    io.setHolding(45, 100);
    EXPECT_EQ(scale(0), Scale("100", "500"));
    io.setHolding(44, -50);
    EXPECT_EQ(scale(0), Scale("-50", "100"));
    io.setHolding(43, 2); // multi point: PO00 and PO16
    io.setHolding(46, 300);
    io.setHolding(62, -7);
    EXPECT_EQ(scale(0), Scale("-7", "300"));
}

TEST_F(ScaleLimits, FailedReadsGiveTheCelsiusRangeOfTheLastThermocoupleType)
{
    io.failHolding(38);
    EXPECT_EQ(scale(0), Scale("-100", "850")); // type L before any lookup
    io.clearFailures();
    mainThermocouple(2, 1); // J, in degF
    // This lookup is also a setup step: it leaves J as the last type read, which the failing reads
    // below fall back on.
    EXPECT_EQ(scale(0), Scale("-328", "1652"));
    io.failHolding(63);
    EXPECT_EQ(scale(0), Scale("-200", "900")); // J's degC range
    io.clearFailures();
    io.setHolding(38, 2);
    io.setHolding(43, 2);
    // One unreadable end point discards the whole linear scale. The answer is J's range again, not
    // a mix of 300 and a default.
    io.failHolding(62);
    EXPECT_EQ(scale(0), Scale("-200", "900"));
}

TEST_F(ScaleLimits, ModuleRegistersTakeTheirOwnSlot)
{
    // Three different sensors show which one answered. K and T share the low end -200, so only the
    // high ends, 1300 and 400, tell the slots apart.
    fitModules(ModuleCode::AnalogInput, ModuleCode::AnalogInput);
    moduleThermocouple(1, 4, 0);  // K
    moduleThermocouple(2, 10, 0); // T
    mainThermocouple(0, 0);       // L
    EXPECT_EQ(scale(138).first, "-200");
    EXPECT_EQ(scale(139).second, "1300");
    EXPECT_EQ(scale(140).second, "1300");
    EXPECT_EQ(scale(153).first, "-200");
    EXPECT_EQ(scale(154).second, "400");
    EXPECT_EQ(scale(155).second, "400");
    // The second sensor's limiters: the first slot that holds the module.
    EXPECT_EQ(scale(164).first, "-200");
    // Both slots hold an analog input here, so 1300 (K in slot 1) and not 400 (T in slot 2) proves
    // that slot 1 is asked first.
    EXPECT_EQ(scale(165).second, "1300");
    // Registers of the main input.
    EXPECT_EQ(scale(64).first, "-100");
    EXPECT_EQ(scale(140).first, "-100"); // IPU1's minimum is no module limit
}

TEST_F(ScaleLimits, ModuleCodesAreStoredFromInputRegister3)
{
    // Only the register is set, not through fitModules, so the codes in state are still None. The
    // values checked below can only come from the lookup itself.
    io.setInput(3, ModuleCode::CurrentTransformer * 256 + ModuleCode::AnalogInput);
    moduleThermocouple(2, 10, 1);
    EXPECT_EQ(scale(165).second, "752");
    EXPECT_EQ(state.ModuleCodeIO1, ModuleCode::CurrentTransformer);
    EXPECT_EQ(state.ModuleCodeIO2, ModuleCode::AnalogInput);
    // Slot IO1's registers do not take slot IO2's module.
    mainThermocouple(6, 0); // R: 0 .. 1700 as the last type read
    // Had register 139 used the T sensor in slot IO2, which is set to degF, it would give 752 and
    // not R's 1700.
    EXPECT_EQ(scale(64).second, "1700");
    EXPECT_EQ(scale(139).second, "1700");
    EXPECT_EQ(scale(138).first, "0");
}

TEST_F(ScaleLimits, ModuleCalibrations)
{
    fitModules(ModuleCode::None, ModuleCode::AnalogInput);
    // With calibration 0 the low and high registers are ignored; otherwise both limits would be 0
    // here.
    moduleLinear(2, 0, 0, 0);
    EXPECT_EQ(scale(154).second, "9999");
    EXPECT_EQ(scale(153).first, "-1999");
    moduleLinear(2, 1, 800, -20);
    EXPECT_EQ(scale(154).second, "800");
    EXPECT_EQ(scale(153).first, "-20");
    // A module has no multi-point calibration: the fallback of the last type (0 of the module).
    moduleLinear(2, 2, 800, -20);
    // moduleLinear writes thermocouple type 0, so the fallback is L with -100 to 850, although 800
    // and -20 are still in the registers.
    EXPECT_EQ(scale(154).second, "850");
    io.failInput(3);
    EXPECT_EQ(scale(153).first, "-100");
}

TEST_F(ScaleLimits, TypesOutsideTheTableGiveNoScale)
{
    // Row 20 exists in the shared table but belongs to the PT100. A thermocouple type of 20 must
    // not reach it, just as RTD type 2 must not reach row 22, past the end.
    mainThermocouple(20, 0);
    EXPECT_EQ(rules.scaleMin(0), std::nullopt);
    mainThermocouple(-1, 0);
    EXPECT_EQ(rules.scaleMax(0), std::nullopt);
    mainRtd(2, 0);
    EXPECT_EQ(rules.scaleMax(0), std::nullopt);
    // The type read last (20) selects no fallback row either.
    mainThermocouple(20, 0);
    // This lookup makes 20 the last type read before the unit register starts to fail.
    EXPECT_EQ(rules.scaleMin(0), std::nullopt);
    io.failHolding(63);
    EXPECT_EQ(rules.scaleMin(0), std::nullopt);
}

// The scales of the thermocouple and RTD types, typed from the controller's
// sensor table: row, type, degF low, degF high, degC low, degC high.
struct SensorRangeRow {
    // Index into SensorRanges: the thermocouple type itself for 0 to 19, and 20 plus the RTD type
    // for the last two.
    int row;
    // Used only to label a failure; it is not compared with anything.
    const char* type;
    const char* fahrenheitLow;
    const char* fahrenheitHigh;
    const char* celsiusLow;
    const char* celsiusHigh;
};
// clang-format off
const SensorRangeRow SensorTable[] = {
        {0, "L", "-148", "1562", "-100", "850"},
        {1, "L, one decimal", "-1480", "9999", "-1000", "8500"},
        {2, "J", "-328", "1652", "-200", "900"},
        {3, "J, one decimal", "-1999", "9999", "-1999", "9000"},
        {4, "K", "-328", "2372", "-200", "1300"},
        {5, "K, one decimal", "-1999", "9999", "-1999", "9999"},
        {6, "R", "32", "3092", "0", "1700"},
        {7, "R, one decimal", "320", "9999", "0", "9999"},
        {8, "S", "32", "3092", "0", "1700"},
        {9, "S, one decimal", "320", "9999", "0", "9999"},
        {10, "T", "-328", "752", "-200", "400"},
        {11, "T, one decimal", "-1999", "7520", "-1999", "4000"},
        {12, "B", "111", "3272", "44", "1800"},
        {13, "B, one decimal", "1110", "9999", "440", "9999"},
        {14, "E", "-238", "1292", "-150", "700"},
        {15, "E, one decimal", "-1999", "9999", "-1500", "7000"},
        {16, "N", "-328", "2372", "-200", "1300"},
        {17, "N, one decimal", "-1999", "9999", "-1999", "9999"},
        {18, "C", "32", "3261", "0", "2300"},
        {19, "C, one decimal", "320", "9999", "0", "9999"},
        {20, "PT100", "-328", "1202", "-200", "650"},
        {21, "PT100, one decimal", "-1999", "9999", "-1999", "6500"},
};
// clang-format on

TEST(SensorRangeTable, EveryCellHoldsItsText)
{
    // Stops the test on a mismatch, because the loop indexes SensorRanges by row and would read
    // past the end of a shorter table.
    ASSERT_EQ(SensorRanges.size(), std::size(SensorTable));
    for (const SensorRangeRow& r : SensorTable) {
        SCOPED_TRACE(std::to_string(r.row) + " " + r.type);
        const auto& cells = SensorRanges[std::size_t(r.row)];
        EXPECT_STREQ(cells[FahrenheitLow], r.fahrenheitLow);
        EXPECT_STREQ(cells[FahrenheitHigh], r.fahrenheitHigh);
        EXPECT_STREQ(cells[CelsiusLow], r.celsiusLow);
        EXPECT_STREQ(cells[CelsiusHigh], r.celsiusHigh);
    }
}

TEST_F(ScaleLimits, EveryRowIsTheScaleOfItsSensorInEachUnit)
{
    for (const SensorRangeRow& r : SensorTable) {
        SCOPED_TRACE(std::to_string(r.row) + " " + r.type);
        // Turns a table row back into the register values that select it: row 21 becomes RTD type
        // 1, row 12 stays thermocouple type 12.
        const bool rtd = r.row >= 20;
        for (const int unit : {0, 1}) {
            if (rtd)
                mainRtd(r.row - 20, unit);
            else
                mainThermocouple(r.row, unit);
            const Scale expected =
                unit == 0 ? Scale(r.celsiusLow, r.celsiusHigh) : Scale(r.fahrenheitLow, r.fahrenheitHigh);
            EXPECT_EQ(scale(0), expected) << "unit " << unit;
        }
    }
}

TEST(SensorRangeTable, EveryRowIsANumericRangeInBothUnits)
{
    for (std::size_t row = 0; row < SensorRanges.size(); ++row) {
        SCOPED_TRACE(row);
        for (int lowColumn : {FahrenheitLow, CelsiusLow}) {
            const auto low = parseTypedNumber(SensorRanges[row][std::size_t(lowColumn)]);
            // Relies on the high column standing directly after the low column in both units.
            const auto high = parseTypedNumber(SensorRanges[row][std::size_t(lowColumn + 1)]);
            // Must be an ASSERT, since the lines below dereference both values.
            ASSERT_TRUE(low && high);
            EXPECT_LT(*low, *high);
            EXPECT_GE(*low, -1999);
            EXPECT_LE(*high, 9999);
        }
    }
    // The loop would also accept rows that had changed places, as it checks only that each is a
    // valid range. These three cells pin rows to their positions.
    EXPECT_STREQ(SensorRanges[4][CelsiusHigh], "1300");
    EXPECT_STREQ(SensorRanges[21][CelsiusHigh], "6500");
    EXPECT_STREQ(SensorRanges[12][FahrenheitLow], "111");
}

} // namespace
