/*
 * Decides whether a typed text may go into a holding register, writes it if so, and otherwise
 * picks the message that states the allowed range. A check scales the text by the register's
 * decimals, works out both limits from the register's row, from other registers or from the
 * configured sensor, and compares. On the way it leaves limits, decimals, module codes and alarm
 * flags in state_. The message choice reads those flags, so it must follow the check of the same
 * register. Each read through io_ is followed by value() or word() on its result, so results are
 * copied out before the next read.
 */
#include "rules/ParameterRules.h"
#include "rules/AlarmRule.h"
#include "rules/Registers.h"

#include "platform/Language.h"
#include "rules/RangeMessages.h"
#include "rules/SensorRanges.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Plain character comparisons keep parsing independent of the C locale and defined for negative
// char values, which std::isdigit is not.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Converting a floating value outside the integer range is undefined, so such values are pinned to
// the nearest end first and NaN becomes 0. Float(max) rounds up to 2147483648 when Float is float,
// which is why the test is >= and not >.
template <typename Float>
std::int32_t truncateToInt(Float x)
{
    if (std::isnan(x))
        return 0;
    if (x >= Float(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (x <= Float(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(x);
}

// A scale text as a number, truncated toward zero.
int textToInt(const std::string& text)
{
    return truncateToInt(parseTypedNumber(text).value_or(0.0));
}

// The power of ten that turns a typed value into register units. Any count but 0 to 3 gives
// nullopt, which check reports as a failed read and not as a refused value.
std::optional<int> factorFromCount(int decimals)
{
    switch (decimals) {
    case 0: return 1;
    case 1: return 10;
    case 2: return 100;
    case 3: return 1000;
    default: return std::nullopt;
    }
}

// Configuration registers of the three alarms (holding registers).
struct AlarmRegisters {
    int out; // output function; 2: logic output
    int lou; // logic output function; 0: alarm (the alarm type follows)
    int alt; // alarm type; 6: current-transformer alarm
    int als; // alarm sensor; 1: the analog input module
    // Index of this alarm's flag in state_.CtAlarmFlags.
    std::size_t ctFlag;
};
// clang-format off
constexpr int AlarmHysteresisRegisters[3] = {Holding::ALH1, Holding::ALH2, Holding::ALH3};
// Indexed by alarm number 0 to 2. The alarm type register must directly follow the logic function
// register, because alarmSecondSensor fetches both with one read of two.
constexpr AlarmRegisters Alarms[3] = {
    {Holding::OUT1, Holding::LOU1, Holding::ALT1, Holding::ALS1, ControllerState::CtAlarm1},
    {Holding::OUT2, Holding::LOU2, Holding::ALT2, Holding::ALS2, ControllerState::CtAlarm2},
    {Holding::OUT3, Holding::LOU3, Holding::ALT3, Holding::ALS3, ControllerState::CtAlarm3},
};
// clang-format on
using AlarmRule::AlarmOutput;
using AlarmRule::CtAlarmType;
using AlarmRule::LogicOutput;
using AlarmRule::ModuleSensor;

constexpr int SetValueLowerLimit = Holding::SU_L;                        // SU-U follows
constexpr int ModuleSetValueLowerLimit = Holding::SUL2;                  // SUU2 follows
constexpr int LowerInputLimit = Holding::LOL;                            // UPL follows
constexpr int ModuleLowerInputLimit[2] = {Holding::LOL1, Holding::LOL2}; // UPL1, UPL2 follow

// Inside the members of ParameterRules the name Input means the class's own selector of an input,
// as in readInputScale, so the input register numbers get names of their own here.
constexpr int InputModuleDecimals = Input::ModuleDecimals;
constexpr int InputPvDecimals = Input::PvDecimals;
constexpr int InputTypeVersion = Input::TypeVersion;
constexpr int InputModuleCodes = Input::ModuleCodes;

constexpr int CtHysteresisMax = 200; // 20.0
constexpr int CtSetValueMax = 1000;  // 100.0

// Registers that describe an input: kind, thermocouple type and RTD type in a
// row; the unit; the calibration followed by its two points (the main input
// also by PO00, with PO16 as its last multi-point value).
struct InputRegisters {
    // 0: thermocouple, 1: RTD, anything else is handled as a voltage or current input.
    int kind;
    // 0: Celsius, anything else selects the Fahrenheit columns.
    int unit;
    // 0: full display range, 1: the two points; other values mean multi-point, which needs
    // lastPoint.
    int calibration;
    int lastPoint; // 0: no multi-point calibration
};
// clang-format off
constexpr InputRegisters Inputs[3] = {
    {Holding::ISSL, Holding::UNIT, Holding::UCAL, Holding::PO16},
    {Holding::ISL1, Holding::UNT1, Holding::ICA1, 0},
    {Holding::ISL2, Holding::UNT2, Holding::ICA2, 0},
};
// clang-format on

} // namespace

// Reads the longest number at the start of the text and ignores what follows, in the way of atof:
// "12.5abc" gives 12.5. Unlike atof it returns nullopt when there are no digits at all, so callers
// can tell that from a real 0.
std::optional<double> parseTypedNumber(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign stays outside the range handed to from_chars, which does not accept a leading plus;
    // the sign is applied at the end.
    const std::size_t start = i;
    std::size_t intDigits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < n && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < n && isDigit(text[j])) {
            ++j;
            ++fracDigits;
        }
        // A point counts only with a digit on at least one side: "5." and ".5" pass, "." alone
        // does not.
        if (intDigits + fracDigits > 0)
            i = j;
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    const std::size_t mantissaEnd = i;
    int exponentSign = 1;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            exponentSign = text[j] == '-' ? -1 : 1;
            ++j;
        }
        // The exponent is taken only if a digit follows it; "5e+" is read as 5 and the rest is
        // left over.
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    // The scan above fixed the exact extent of the number, so from_chars has to stop at its end;
    // stopping earlier is treated as no number.
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + i, value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: atof gives the huge value or 0.
        bool tiny = exponentSign < 0;
        const std::string_view mantissa = text.substr(start, mantissaEnd - start);
        // A mantissa of only zeros is 0 whatever its exponent. Otherwise the exponent's sign tells
        // the two cases apart: 1e-400 becomes 0 and 1e400 the largest double.
        if (mantissa.find_first_not_of("0.") == std::string_view::npos)
            tiny = true;
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    } else if (ec != std::errc() || ptr != text.data() + i) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Stricter than parseTypedNumber: the entire text must be one number, apart from spaces and tabs
// around it. Decimals are allowed, exponents are not: " -12.5 " passes, while "1e3", "1.2.3",
// "12a" and an empty text give nullopt.
std::optional<double> parseWholeNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    return parseTypedNumber(text);
}

// Turns a typed number into register units. Going through float before truncating absorbs small
// binary errors: 0.29 * 100 is 28.999999999999996 as a double, which would truncate to 28, but
// rounds to 29 as a float.
std::int32_t scaleTypedNumber(double number, int factor)
{
    // Keeps the product within the range of float, since converting a larger double to float is
    // undefined.
    const double product = std::clamp(number * factor, -1e30, 1e30);
    return truncateToInt(float(product));
}

// ---------------------------------------------------------------- the check

std::int32_t ParameterRules::validate(int reg, std::string_view text)
{
    // OutOfRangeValue stands for a refused value and for a failed read alike; callers that must
    // tell them apart need check.
    const Check c = check(reg, text);
    return c.outcome == Outcome::Accepted ? std::int32_t(c.value) : OutOfRangeValue;
}

// Runs the rules without writing to the controller, though it does change state_. A register
// outside the table is refused before any read.
ParameterRules::Check ParameterRules::check(int reg, std::string_view text)
{
    if (reg < 0 || reg >= ParameterRegisterCount)
        return {};
    const ParameterLimit& row = ParameterLimits[std::size_t(reg)];

    const std::optional<int> factor = factorOf(row.decimals);
    if (!factor)
        return {Outcome::ReadFailed};
    // A text that is no number is refused, but only after the rules ran on 0:
    // the alarm flags they leave choose the message for the present configuration.
    const std::optional<double> typed = parseWholeNumber(text);
    Check c = checkNumber(reg, row, *factor, typed.value_or(0.0));
    // The 0 that stood in for an unreadable text may itself be within the limits; that must not
    // count as acceptance.
    if (!typed && c.outcome == Outcome::Accepted)
        return {};
    // The pair verdict was reached for 0, not for what was typed, so writeLimitOfPair must not
    // wait for the partner on account of it.
    if (!typed)
        c.pairBound = false;
    return c;
}

// Finds the minimum, then the maximum, then compares. Some minimum codes stand for a rule that
// sets both limits; those return from the first switch and the row's maximum is not looked at.
// Both number and value are needed because some rules rescale the number with other decimals.
ParameterRules::Check ParameterRules::checkNumber(int reg, const ParameterLimit& row, int factor, double number)
{
    const std::int32_t value = scaleTypedNumber(number, factor);
    bool minimumFromPair = false;
    bool maximumFromPair = false;

    int minimum = 0;
    if (row.minimum != DynamicLimit) {
        minimum = reg == Holding::ULTT ? ulttMinimum(row) : row.minimum;
    } else {
        switch (row.minimumCode) {
        case DynamicLimitCode::ScaleSpanPercent: {
            const std::optional<double> span = scaleSpan(reg);
            if (!span)
                return {};
            // The floor of -1999 is the lowest value the display range has: a span of 3000 with an
            // offset of -100 gives -3000, which is raised to -1999.
            minimum = std::max(truncateToInt(*span * row.minimumOffset * 0.01), -1999);
            break;
        }
        case DynamicLimitCode::ScaleMin: {
            const std::optional<std::string> scale = scaleMin(reg);
            if (!scale)
                return {};
            minimum = textToInt(*scale);
            break;
        }
        case DynamicLimitCode::SpanPercent:
            // The three hysteresis registers share the code with other rows but depend on what
            // their alarm measures, so they take a path of their own.
            if (reg == Holding::ALH1 || reg == Holding::ALH2 || reg == Holding::ALH3)
                return hysteresis(reg == Holding::ALH1 ? 0 : reg == Holding::ALH2 ? 1 : 2, number, value, row);
            return percentOfSpan(reg, value, row);
        case DynamicLimitCode::ModuleSpanPercent: return moduleSpan(reg, value, row);
        case DynamicLimitCode::PackedTime: return packedTime(number, factor);
        case DynamicLimitCode::OutputPercent: return outputPercent(value, factor);
        // reg - 1 is used as the index into Alarms, so a row may carry this code only for
        // registers 1 to 3.
        case DynamicLimitCode::AlarmSetValue: return alarmSetValue(reg - 1, number, value);
        default:
            if (!DynamicLimitCode::isRegister(row.minimumCode))
                return {};
            if (io_.readHolding(row.minimumCode) != 1)
                return {Outcome::ReadFailed};
            // With LOL at 100, UPL must be at least 101; the mirrored step for LOL is below, so
            // the two can never be accepted as equal.
            minimum = io_.value(0) + (reg == Holding::UPL ? 1 : 0); // UPL lies above LOL
            // Marks the limit as movable: it comes from the partner register, which the user may
            // be about to change too.
            minimumFromPair = pairedLimit(reg) == row.minimumCode;
            break;
        }
    }

    int maximum = 0;
    if (row.maximum != DynamicLimit) {
        maximum = row.maximum;
    } else {
        switch (row.maximumCode) {
        case DynamicLimitCode::ScaleSpanPercent: {
            const std::optional<double> span = scaleSpan(reg);
            if (!span)
                return {};
            maximum = truncateToInt(*span * row.maximumOffset * 0.01);
            break;
        }
        case DynamicLimitCode::ScaleMax: {
            const std::optional<std::string> scale = scaleMax(reg);
            if (!scale)
                return {};
            maximum = textToInt(*scale);
            break;
        }
        default:
            if (!DynamicLimitCode::isRegister(row.maximumCode))
                return {};
            if (io_.readHolding(row.maximumCode) != 1)
                return {Outcome::ReadFailed};
            // The partner or cycle time register is read fresh, so the limit follows the
            // controller's present value. A cycle time of 20 allows an OLTH or OLTC value up to
            // 200.
            maximum = io_.value(0);
            if (reg == Holding::LOL)
                maximum -= 1; // LOL lies below UPL
            else if (reg == Holding::OLTH || reg == Holding::OLTC)
                maximum *= 10; // tenths of the cycle time
            if (maximum == NoValue)
                maximum = 0;
            maximumFromPair = pairedLimit(reg) == row.maximumCode;
            break;
        }
    }
    // If the minimum is a fixed 0 and the partner now stands at 800, then 900 is refused by the
    // partner alone and pairBound is set; -5 breaks the fixed limit, which no change of the
    // partner can cure.
    Check c = compare(value, minimum, maximum);
    // Refused by the other limit of its pair alone: a lower limit above the
    // present upper one, an upper below the present lower one.
    if (c.outcome == Outcome::Refused)
        c.pairBound = (maximumFromPair && value > maximum && value >= minimum) ||
                      (minimumFromPair && value < minimum && value <= maximum);
    return c;
}

// Rows with a fixed count need no read. The other two codes ask the controller and keep the
// reported count in state_, so a changed decimal setting takes effect with the next check.
std::optional<int> ParameterRules::factorOf(int decimalsCode)
{
    if (decimalsCode == DecimalsCode::PvDecimals) {
        if (io_.readInput(InputPvDecimals) != 1)
            return std::nullopt;
        state_.PvDecimals = io_.value(0);
        return factorFromCount(state_.PvDecimals);
    }
    if (decimalsCode == DecimalsCode::ModuleDecimals)
        return moduleFactor();
    return factorFromCount(decimalsCode);
}

std::optional<int> ParameterRules::moduleFactor()
{
    if (io_.readInput(InputModuleDecimals) != 1)
        return std::nullopt;
    state_.ModuleDecimals = io_.value(0);
    return factorFromCount(state_.ModuleDecimals);
}

// The low byte of the version word decides: 8 lowers the minimum to 5. A failed read also gives 5,
// so the check goes on with the wider range and does not end as a read failure.
int ParameterRules::ulttMinimum(const ParameterLimit& row)
{
    if (io_.readInput(InputTypeVersion) != 1)
        return 5;
    return (io_.word(0) & 0xFF) == 8 ? 5 : row.minimum;
}

// The last step of nearly all rules. It records the limits in state_ before deciding, so they are
// there after a refusal as well.
ParameterRules::Check ParameterRules::compare(std::int32_t value, int minimum, int maximum)
{
    // The limits are kept as 16-bit numbers. A computed limit beyond that
    // range (ten times a cycle time the controller should never hold) is not
    // wrapped into it: the value is compared with the limit itself and must
    // fit a register.
    auto to16 = [](int limit) { return std::int16_t(std::clamp(limit, -32768, 32767)); };
    state_.LowerLimit = to16(minimum);
    state_.UpperLimit = to16(maximum);
    // The second pair of tests matters when a limit was clamped: with a maximum of 40000 the
    // stored limit is 32767, and 33000 passes the first pair but is refused by the second. The
    // cast below therefore loses nothing.
    if (value < minimum || value > maximum || state_.LowerLimit > value || state_.UpperLimit < value)
        return {};
    return {Outcome::Accepted, std::int16_t(value)};
}

// Packs the whole part into the high byte and the two decimals into the low byte. With factor 100,
// 12.34 gives units 12 and subUnits 1234 - 1200 = 34, stored as 12 * 256 + 34 = 3106. It bypasses
// compare, so the limits in state_ stay those of an earlier check.
ParameterRules::Check ParameterRules::packedTime(double number, int factor)
{
    const std::int32_t units = truncateToInt(static_cast<long double>(number) * factor * 0.01);
    if (units < 0 || units > 99)
        return {};
    const std::int64_t subUnits = std::int64_t(scaleTypedNumber(number, factor)) - 100 * std::int64_t(units);
    // The decimals run to 59, so 12.60 is refused. The lower test catches small negatives: -0.30
    // truncates to 0 units and would pass the test above, but leaves -30 here.
    if (subUnits < 0 || subUnits > 59)
        return {};
    return {Outcome::Accepted, std::int16_t(units * 256 + subUnits)};
}

// Limits as percentages of an input span, with integer division. For limits 0 and 400, offsets of
// 0 and 50 allow 0 to 200. The minimum is held at -1999 or above and the maximum at cap or below.
ParameterRules::Check ParameterRules::spanCheck(std::int32_t value, const ParameterLimit& row, int lower, int upper,
                                                int cap)
{
    const int span = std::int16_t(upper - lower);
    const int minimum = std::max(row.minimumOffset * span / 100, -1999);
    const int maximum = std::min(row.maximumOffset * span / 100, cap);
    return compare(value, minimum, maximum);
}

ParameterRules::Check ParameterRules::percentOfSpan(int reg, std::int32_t value, const ParameterLimit& row)
{
    // The value is judged in units of the main input, so a module flag left by an earlier alarm
    // check must not steer messageEntry to a module text.
    state_.ModuleSensorAlarmFlags = {};
    if (io_.readHolding(LowerInputLimit, 2) != 1)
        return {Outcome::ReadFailed};
    // Both limits are copied out before scaleMax, which makes reads of its own.
    const int lower = io_.value(0);
    const int upper = io_.value(1);
    const std::optional<std::string> cap = scaleMax(reg);
    if (!cap)
        return {};
    return spanCheck(value, row, lower, upper, textToInt(*cap));
}

// IPU1 belongs to slot IO1; any other register that gets here is taken as slot IO2. The alarm
// flags are left as they are.
ParameterRules::Check ParameterRules::moduleSpan(int reg, std::int32_t value, const ParameterLimit& row)
{
    if (io_.readHolding(ModuleLowerInputLimit[reg == Holding::IPU1 ? SlotIO1 : SlotIO2], 2) != 1)
        return {Outcome::ReadFailed};
    const int lower = io_.value(0);
    const int upper = io_.value(1);
    const std::optional<std::string> cap = scaleMax(reg);
    if (!cap)
        return {};
    return spanCheck(value, row, lower, upper, textToInt(*cap));
}

// ------------------------------------------------------- output percent

ParameterRules::Check ParameterRules::outputPercent(std::int32_t value, int factor)
{
    auto& heating = state_.OutputControlFlags[ControllerState::PidHeating];
    auto& cooling = state_.OutputControlFlags[ControllerState::PidCooling];
    auto& config = state_.OutputConfig;

    // A switching output runs PID when CON is not 0; OUT 0 heats, 1 cools.
    auto switching = [&](std::size_t output, int outRegister, std::size_t outSlot, std::size_t conSlot) {
        // Cleared before the read, so a switching output whose configuration cannot be read counts
        // as neither heating nor cooling.
        heating[output] = 0;
        cooling[output] = 0;
        if (io_.readHolding(outRegister, 2) != 1)
            return;
        config[outSlot] = io_.value(0);
        config[conSlot] = io_.value(1);
        if (config[conSlot] != 0) {
            heating[output] = config[outSlot] == 0;
            cooling[output] = config[outSlot] == 1;
        }
    };
    // An analog output heats with OUA 0 and cools with OUA 1.
    auto analog = [&](std::size_t output, int ouaRegister, std::size_t ouaSlot) {
        // Here a failed read leaves the flags of the previous evaluation in place, unlike a
        // switching output.
        if (io_.readHolding(ouaRegister) != 1)
            return;
        config[ouaSlot] = io_.value(0);
        heating[output] = config[ouaSlot] == 0;
        cooling[output] = config[ouaSlot] == 1;
    };
    auto moduleOutput = [&](std::size_t output, int code, int outRegister, std::size_t outSlot, std::size_t conSlot,
                            int ouaRegister, std::size_t ouaSlot) {
        if (code == ModuleCode::None) {
            heating[output] = 0;
            cooling[output] = 0;
        } else if (ModuleCode::isSwitching(code)) {
            switching(output, outRegister, outSlot, conSlot);
        } else if (code == ModuleCode::AnalogOutput) {
            analog(output, ouaRegister, ouaSlot);
        }
    };
    moduleOutput(0, state_.ModuleCodeIO1, Holding::OUT1, ControllerState::OUT1, ControllerState::CON1, Holding::OUA1,
                 ControllerState::OUA1);
    moduleOutput(1, state_.ModuleCodeIO2, Holding::OUT2, ControllerState::OUT2, ControllerState::CON2, Holding::OUA2,
                 ControllerState::OUA2);
    // Output 3 is not tied to a module slot and is evaluated as a switching output whatever the
    // module codes are.
    switching(2, Holding::OUT3, ControllerState::OUT3, ControllerState::CON3);

    const bool anyHeating = std::any_of(heating.begin(), heating.end(), [](std::uint8_t f) { return f != 0; });
    const bool anyCooling = std::any_of(cooling.begin(), cooling.end(), [](std::uint8_t f) { return f != 0; });
    const int full = 100 * factor;
    return compare(value, anyCooling ? -full : 0, anyHeating ? full : 0);
}

// ----------------------------------------------------------- alarm rules

void ParameterRules::setAlarmFlags(int alarm, bool ctRule, int moduleSensorByte)
{
    state_.CtAlarmFlags[Alarms[alarm].ctFlag] = ctRule ? 1 : 0;
    state_.ModuleSensorAlarmFlags = {};
    if (moduleSensorByte >= 0)
        state_.ModuleSensorAlarmFlags[std::size_t(moduleSensorByte)] = 1;
}

// Keeps the decoded codes for rules that use them without a read of their own, such as
// outputPercent and hysteresis.
void ParameterRules::storeModuleCodes(std::uint16_t word)
{
    const ModuleCodes codes = decodeModuleCodes(word);
    state_.ModuleCodeIO1 = codes.io1;
    state_.ModuleCodeIO2 = codes.io2;
}

// Tries the rules from special to general: second sensor on an analog module, current transformer,
// then the main input's set value limits. value is already scaled with the row's decimals and fits
// only the main input; the other two rules scale number again.
ParameterRules::Check ParameterRules::alarmSetValue(int alarm, double number, std::int32_t value)
{
    if (io_.readInput(InputModuleCodes) != 1)
        return {Outcome::ReadFailed};
    storeModuleCodes(io_.word(0));
    // Alarm 1 belongs to slot IO1 and can measure the module in IO2, alarm 2
    // the other way round; alarm 3 (output 3) either slot.
    const ModuleCodes codes{state_.ModuleCodeIO1, state_.ModuleCodeIO2};

    if (AlarmRule::slotHolds(alarm, codes, ModuleCode::AnalogInput)) {
        // An empty result means the rule does not apply or one of its reads failed; the search
        // then goes on.
        if (const std::optional<Check> c = alarmSecondSensor(alarm, number, value))
            return *c;
        // For alarms 1 and 2 the analog module rules out the current-transformer test. Alarm 3 can
        // use either slot, so the other one may still make it a transformer alarm.
        if (alarm != 2)
            return alarmFallback(alarm, value);
    }
    // The order of the conditions matters: the alarm type is read only if a transformer alarm is
    // possible at all, and ctAlarm then uses the value just read. If that read fails, the main
    // input's limits apply.
    if (AlarmRule::ctPossible(alarm, codes, state_.versionGated()) && io_.readHolding(Alarms[alarm].alt) == 1 &&
        AlarmRule::ctAlarm(alarm, codes, state_.versionGated(), io_.value(0))) {
        setAlarmFlags(alarm, true, -1);
        // Transformer values have one decimal whatever the row says: 12.5 becomes 125 and is
        // compared with 0 to 1000.
        return compare(scaleTypedNumber(number, 10), 0, CtSetValueMax);
    }
    return alarmFallback(alarm, value);
}

// Applies only when the output works as a logic output with alarm function. The configuration is
// gathered first, and nothing in state_ changes until a rule is known to fit.
std::optional<ParameterRules::Check> ParameterRules::alarmSecondSensor(int alarm, double number, std::int32_t value)
{
    const AlarmRegisters& a = Alarms[alarm];
    if (io_.readHolding(a.out) != 1)
        return std::nullopt;
    const int out = io_.value(0);
    if (io_.readHolding(a.lou, 2) != 1)
        return std::nullopt;
    const int lou = io_.value(0);
    const int alt = io_.value(1);
    if (io_.readHolding(a.als) != 1)
        return std::nullopt;
    const int als = io_.value(0);
    if (out != LogicOutput || lou != AlarmOutput)
        return std::nullopt;

    // The alarm watches the main input, so value keeps its scaling and the set value limits apply.
    if (als == 0 && alt != CtAlarmType) {
        if (io_.readHolding(SetValueLowerLimit, 2) != 1)
            return std::nullopt;
        setAlarmFlags(alarm, false, -1);
        return compare(value, io_.value(0), io_.value(1));
    }
    if (als == ModuleSensor) {
        const std::optional<int> factor = moduleFactor();
        if (!factor)
            return std::nullopt;
        // The value is compared and later written in the module's decimals: with two decimals 12.5
        // becomes 1250, even if the main input shows one.
        const std::int32_t moduleValue = scaleTypedNumber(number, *factor);
        if (io_.readHolding(ModuleSetValueLowerLimit, 2) != 1)
            return std::nullopt;
        // Alarm 1 uses byte 0, alarms 2 and 3 byte 1. The call does no read, so the two limits
        // just fetched are still available to compare.
        setAlarmFlags(alarm, false, alarm == 0 ? 0 : 1);
        return compare(moduleValue, io_.value(0), io_.value(1));
    }
    return std::nullopt;
}

// The general rule for an alarm on the main input. The flags are reset before the read, so no
// special message remains selected even if the read fails.
ParameterRules::Check ParameterRules::alarmFallback(int alarm, std::int32_t value)
{
    setAlarmFlags(alarm, false, -1);
    if (io_.readHolding(SetValueLowerLimit, 2) != 1)
        return {Outcome::ReadFailed};
    return compare(value, io_.value(0), io_.value(1));
}

// Follows the same order as alarmSetValue: module, current transformer, main input. It works with
// the module codes already in state_ and does not refresh them.
ParameterRules::Check ParameterRules::hysteresis(int alarm, double number, std::int32_t value,
                                                 const ParameterLimit& row)
{
    // Alarms 1 and 3 can measure the module in slot IO2, alarms 2 and 3 the one in IO1.
    if (alarm != 1 && state_.ModuleCodeIO2 == ModuleCode::AnalogInput)
        if (const std::optional<Check> c = moduleHysteresis(alarm, SlotIO2, number, row))
            return *c;
    // Alarm 3 gets here only when slot IO2 gave no result, so IO2 takes precedence if both slots
    // hold an analog module.
    if (alarm != 0 && state_.ModuleCodeIO1 == ModuleCode::AnalogInput)
        if (const std::optional<Check> c = moduleHysteresis(alarm, SlotIO1, number, row))
            return *c;

    const ModuleCodes codes{state_.ModuleCodeIO1, state_.ModuleCodeIO2};
    if (AlarmRule::ctPossible(alarm, codes, state_.versionGated()) && io_.readHolding(Alarms[alarm].alt) == 1 &&
        AlarmRule::ctAlarm(alarm, codes, state_.versionGated(), io_.value(0))) {
        setAlarmFlags(alarm, true, -1);
        // One decimal again, with a narrower range: 2.5 becomes 25 and is compared with 0 to 200.
        return compare(scaleTypedNumber(number, 10), 0, CtHysteresisMax);
    }
    // Only the transformer flag needs clearing here, since percentOfSpan clears the module flags.
    state_.CtAlarmFlags[Alarms[alarm].ctFlag] = 0;
    return percentOfSpan(AlarmHysteresisRegisters[alarm], value, row);
}

// Limits the hysteresis by the span of the module in the given slot. An empty result lets the
// caller try its next rule; this holds while it is still open whether the alarm measures the
// module.
std::optional<ParameterRules::Check> ParameterRules::moduleHysteresis(int alarm, Slot slot, double number,
                                                                      const ParameterLimit& row)
{
    const AlarmRegisters& a = Alarms[alarm];
    int config[3] = {};
    const int registers[3] = {a.out, a.lou, a.als};
    for (int i = 0; i < 3; ++i) {
        if (io_.readHolding(registers[i]) != 1)
            return std::nullopt;
        config[i] = io_.value(0);
    }
    if (config[0] != LogicOutput || config[1] != AlarmOutput || config[2] != ModuleSensor)
        return std::nullopt;
    if (io_.readHolding(ModuleLowerInputLimit[slot], 2) != 1)
        return std::nullopt;
    const int lower = io_.value(0);
    const int upper = io_.value(1);

    const std::optional<int> factor = moduleFactor();
    // By now the alarm is known to measure the module, so a failure ends the check; falling back
    // to the main input would scale the value wrongly.
    if (!factor)
        return Check{Outcome::ReadFailed};
    const std::int32_t value = scaleTypedNumber(number, *factor);
    // The flag follows the slot and not the alarm: byte 0 for a module in IO2, byte 1 for one in
    // IO1.
    setAlarmFlags(alarm, false, slot == SlotIO2 ? 0 : 1);

    // The hysteresis never exceeds what the module's input can show.
    int cap = std::numeric_limits<int>::max();
    const InputScale scale = readInputScale(slot == SlotIO1 ? ModuleInputIO1 : ModuleInputIO2, true);
    if (scale.status == ScaleStatus::TypeOutsideTable)
        return Check{};
    // After a failed read or an unknown calibration the cap stays at the largest int, and the
    // percentage of the span alone sets the maximum.
    if (scale.status == ScaleStatus::Ok)
        cap = textToInt(scale.text);
    return spanCheck(value, row, lower, upper, cap);
}

// ---------------------------------------------------------- scale limits

std::optional<std::string> ParameterRules::scaleMin(int reg)
{
    return scaleLimit(reg, false);
}

std::optional<std::string> ParameterRules::scaleMax(int reg)
{
    return scaleLimit(reg, true);
}

// The distance between the two scale ends, for example 9999 - (-1999) = 11998. It is empty if
// either end has no text.
std::optional<double> ParameterRules::scaleSpan(int reg)
{
    const std::optional<std::string> high = scaleMax(reg);
    const std::optional<std::string> low = scaleMin(reg);
    if (!high || !low)
        return std::nullopt;
    return parseTypedNumber(*high).value_or(0.0) - parseTypedNumber(*low).value_or(0.0);
}

// Picks the input that reg belongs to and returns one end of its scale as text. The listed
// registers belong to a module, all others to the main input. Failed reads fall back to a
// thermocouple range; nullopt, which makes the callers refuse the value, arises when a sensor type
// lies outside the table.
std::optional<std::string> ParameterRules::scaleLimit(int reg, bool maximum)
{
    const bool module = maximum ? (reg == Holding::UPL1 || reg == Holding::IPU1 || reg == Holding::UPL2 ||
                                   reg == Holding::IPU2 || reg == Holding::SUU2)
                                : (reg == Holding::LOL1 || reg == Holding::LOL2 || reg == Holding::SUL2);
    InputScale scale;
    if (!module) {
        scale = readInputScale(MainInput, maximum);
    } else {
        if (io_.readInput(InputModuleCodes) != 1)
            return scaleFailureText(maximum);
        // Refreshes the stored codes as well, so a limit of a module register follows a module
        // that was exchanged.
        storeModuleCodes(io_.word(0));
        const bool io1 = state_.ModuleCodeIO1 == ModuleCode::AnalogInput;
        const bool io2 = state_.ModuleCodeIO2 == ModuleCode::AnalogInput;
        // The module rows of a slot take that slot's sensor; the second
        // sensor's limiters the first slot that holds the module.
        std::optional<Slot> slot;
        if (reg >= Holding::LOL1 && reg <= Holding::IPU1) {
            if (io1)
                slot = SlotIO1;
        } else if (reg >= Holding::LOL2 && reg <= Holding::IPU2) {
            if (io2)
                slot = SlotIO2;
        } else if (io1) {
            slot = SlotIO1;
        } else if (io2) {
            slot = SlotIO2;
        }
        if (!slot)
            return scaleFailureText(maximum);
        scale = readInputScale(*slot == SlotIO1 ? ModuleInputIO1 : ModuleInputIO2, maximum);
    }
    switch (scale.status) {
    case ScaleStatus::Ok: return scale.text;
    case ScaleStatus::TypeOutsideTable: return std::nullopt;
    case ScaleStatus::ReadFailed:
    case ScaleStatus::UnknownCalibration: break;
    }
    return scaleFailureText(maximum);
}

// Substitute when the scale cannot be determined: the range of the thermocouple type last stored
// by readInputScale, which may stem from another input or an earlier check. The Celsius columns
// are used whatever unit is set.
std::optional<std::string> ParameterRules::scaleFailureText(bool maximum) const
{
    const int type = state_.ScaleThermocoupleType;
    if (type < 0 || type >= ThermocoupleTypes)
        return std::nullopt;
    return std::string(SensorRanges[std::size_t(type)][maximum ? CelsiusHigh : CelsiusLow]);
}

// Determines one end of an input's range. Thermocouples and RTDs have it in the sensor table by
// type and unit; for voltage and current it comes from the calibration points.
ParameterRules::InputScale ParameterRules::readInputScale(Input which, bool maximum)
{
    const InputRegisters& input = Inputs[which];
    if (io_.readHolding(input.kind, 3) != 1)
        return {};
    const int kind = io_.value(0);
    const int thermocouple = io_.value(1);
    const int rtd = io_.value(2);
    // Stored before the remaining reads, because scaleFailureText needs the type if one of them
    // fails.
    state_.ScaleThermocoupleType = std::int16_t(thermocouple);
    if (io_.readHolding(input.unit) != 1)
        return {};
    const bool celsius = io_.value(0) == 0;
    const int column = celsius ? (maximum ? CelsiusHigh : CelsiusLow) : (maximum ? FahrenheitHigh : FahrenheitLow);

    if (kind == 0 || kind == 1) {
        // The table holds the thermocouple types first and the RTD types from RtdRow on. The type
        // comes from the controller, so it is tested against its own group before it is used as an
        // index.
        const int row = kind == 0 ? thermocouple : RtdRow + rtd;
        const bool inTable =
            kind == 0 ? thermocouple >= 0 && thermocouple < ThermocoupleTypes : rtd >= 0 && rtd < RtdTypes;
        if (!inTable)
            return {ScaleStatus::TypeOutsideTable, {}};
        return {ScaleStatus::Ok, SensorRanges[std::size_t(row)][std::size_t(column)]};
    }

    // Voltage or current input: the calibration decides.
    const bool multiPoint = input.lastPoint != 0;
    // The main input needs a fourth register, the first multi-point value, which directly follows
    // the two calibration points.
    if (io_.readHolding(input.calibration, multiPoint ? 4 : 3) != 1)
        return {};
    const int calibration = io_.value(0);
    const int low = io_.value(1);
    const int high = io_.value(2);
    const int firstPoint = multiPoint ? io_.value(3) : 0;
    if (calibration == 0)
        return {ScaleStatus::Ok, maximum ? "9999" : "-1999"};
    // The points may be entered in either order: 500 and 100 still give a minimum of 100 and a
    // maximum of 500.
    if (calibration == 1)
        return {ScaleStatus::Ok, std::to_string(maximum ? std::max(low, high) : std::min(low, high))};
    // Module inputs know calibrations 0 and 1 only. For the main input every other value is taken
    // as multi-point, bounded by its first and last point.
    if (!multiPoint)
        return {ScaleStatus::UnknownCalibration, {}};
    if (io_.readHolding(input.lastPoint) != 1)
        return {};
    const int lastPoint = io_.value(0);
    return {ScaleStatus::Ok,
            std::to_string(maximum ? std::max(firstPoint, lastPoint) : std::min(firstPoint, lastPoint))};
}

// -------------------------------------------------------------- the write

std::optional<int> ParameterRules::write(int reg, std::string_view text, bool editVisible, int alarm3Sensor)
{
    return writeChecked(reg, check(reg, text), editVisible, alarm3Sensor);
}

// For two limits edited together. A value refused only by the partner's present value is neither
// written nor reported; the caller learns that it waits and can try again once the partner has
// been written.
ParameterRules::PairWrite ParameterRules::writeLimitOfPair(int reg, std::string_view text, bool editVisible)
{
    const Check c = check(reg, text);
    if (c.pairBound)
        return {.waitsForPartner = true};
    return {.entry = writeChecked(reg, c, editVisible, 0)};
}

// Needs the result of a check made just before for the same register, since messageEntry evaluates
// the flags that check left in state_.
std::optional<int> ParameterRules::writeChecked(int reg, const Check& c, bool editVisible, int alarm3Sensor)
{
    if (c.outcome == Outcome::Accepted) {
        io_.WriteRegister(reg, c.value);
        return std::nullopt;
    }
    // After a failed read nothing is known about the range, so nothing is written and no message
    // is chosen.
    if (c.outcome == Outcome::ReadFailed)
        return std::nullopt;
    const int entry = messageEntry(reg, editVisible, alarm3Sensor);
    // Registers without an entry, or with one outside the message table, are refused without a
    // message.
    if (entry < 0 || !rangeMessage(entry))
        return std::nullopt;
    return entry;
}

const char* ParameterRules::rangeMessage(int entry) const
{
    if (entry < 0 || entry >= RangeMessageCount)
        return nullptr;
    return tableText(RangeMessages, state_.Language, entry);
}

// Maps a refused register to its text. The entry is the register number itself unless decimals,
// alarm rule or controller type call for a variant; -1 means no message.
int ParameterRules::messageEntry(int reg, bool editVisible, int alarm3Sensor)
{
    // Entry by the decimals that input register `input` reports: 0 to 3 take
    // the register's entry or its variants at the given offsets.
    auto byDecimals = [&](int input, int one, int two, int three) {
        if (io_.readInput(input) != 1)
            return -1;
        // An ICL1 refusal with two reported decimals gives ICL1 + 94. A count outside 0 to 3 has
        // no text.
        switch (io_.value(0)) {
        case 0: return reg;
        case 1: return reg + one;
        case 2: return reg + two;
        case 3: return reg + three;
        default: return -1;
        }
    };
    const auto& ct = state_.CtAlarmFlags;
    const auto& sensor = state_.ModuleSensorAlarmFlags;

    switch (reg) {
    case Holding::LPAd: return 260;
    case Holding::uPAd: return 261;
    case Holding::ALr1:
    case Holding::ALr2:
    case Holding::ALr3:
        // The transformer text comes first, then the module text, then the plain one: for alarm 1
        // these are entries 254, 166 and 1. The plain text is given only while the edit is
        // visible.
        if (ct[Alarms[reg - 1].ctFlag])
            return 253 + reg;
        if (sensor[0] || sensor[1])
            return 165 + reg;
        return editVisible ? reg : -1;
    case Holding::ALH1: return ct[ControllerState::CtAlarm1] ? 257 : sensor[0] ? 226 : reg;
    case Holding::ALH2: return ct[ControllerState::CtAlarm2] ? 258 : sensor[1] ? 233 : reg;
    case Holding::ALH3:
        if (ct[ControllerState::CtAlarm3])
            return 259;
        // Alarm 3 goes by the sensor setting passed in by the caller and not by the module flags.
        // Slot IO1 is looked at first here, whereas the hysteresis check starts with IO2.
        if (alarm3Sensor == ModuleSensor) {
            if (state_.ModuleCodeIO1 == ModuleCode::AnalogInput)
                return 240;
            if (state_.ModuleCodeIO2 == ModuleCode::AnalogInput)
                return 241;
        }
        return reg;
    case Holding::ICL1:
    case Holding::ICH1: return byDecimals(InputModuleDecimals, 92, 94, 96);
    case Holding::ICL2:
    case Holding::ICH2: return byDecimals(InputModuleDecimals, 84, 86, 88);
    case Holding::ULTT:
        if (io_.readInput(InputTypeVersion) != 1)
            return -1;
        // The same test of the low byte as in ulttMinimum, so the text matches the minimum that
        // was applied.
        return (io_.word(0) & 0xFF) == 8 ? 244 : 242;
    case Holding::ULHY: return 243;
    case Holding::COEF: return 245;
    default: break;
    }
    if (reg >= Holding::TPOL && reg <= Holding::PO16)
        return byDecimals(InputPvDecimals, 125, 144, 163);
    if (reg >= Holding::AON1 && reg <= Holding::CTR2)
        return reg + 75;
    // Only numbers up to 165 are entries of their own register. A higher one would land among the
    // variants, such as 166, the module text of alarm 1.
    return reg >= 0 && reg <= 165 ? reg : -1;
}
