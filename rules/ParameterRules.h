#pragma once
// The range check, scaling and write of a typed parameter value, over the
// controller link and the controller's shared caches (ControllerState).
#include "link/RegisterIo.h"
#include "rules/ControllerState.h"
#include "rules/ParameterLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The range check's answer for a refused value; no accepted value equals it.
inline constexpr std::int32_t OutOfRangeValue = 25000;

// A number read in the manner of atof: leading white space is skipped and the
// longest leading decimal number (sign, digits, point, exponent) is taken; the
// rest is ignored and the comma is no decimal separator. Empty when the text
// has no leading number. The scale texts are read so.
std::optional<double> parseTypedNumber(std::string_view text);
// A typed text read whole: blanks (spaces, tabs) around it, an optional sign,
// decimal digits with at most one decimal point. Empty for anything else
// ("12abc", "85,5", "1.2.3", "1e2", a NUL, an empty text).
std::optional<double> parseWholeNumber(std::string_view text);
// The number times the factor, rounded to single precision and truncated toward
// zero; saturated at the 32-bit range.
std::int32_t scaleTypedNumber(double number, int factor);

class ParameterRules {
public:
    ParameterRules(RegisterIo& io, ControllerState& state) : io_(io), state_(state) {}

    // clang-format off
    enum class Outcome {
        Accepted,
        Refused,    // outside the limits: the register's message tells why
        ReadFailed, // a read the check needed failed: the status bar tells why
    };
    // clang-format on
    struct Check {
        Outcome outcome = Outcome::Refused;
        std::int16_t value = 0; // the word to write, when accepted
        // Refused by the present value of its pair's other limit alone
        // (pairedLimit): a lower limit above the upper one, an upper below
        // the lower one.
        bool pairBound = false;
    };

    // Tests the text typed for holding register reg against its limits, read
    // from the controller now. Sets LowerLimit, UpperLimit and the alarm flags.
    Check check(int reg, std::string_view text);
    // The value to write (sign-extended), or OutOfRangeValue.
    std::int32_t validate(int reg, std::string_view text);

    // Scale limits of the input that holding register reg belongs to, as
    // decimal text; empty when that input's sensor type lies outside
    // SensorRanges.
    std::optional<std::string> scaleMin(int reg);
    std::optional<std::string> scaleMax(int reg);

    // Checks the text and writes the value. A refused value gives the
    // RangeMessages entry to show (the form shows it); nothing when written
    // or when no box is due. alarm3Sensor: the item index of the alarm 3
    // sensor choice (1 = the analog input module), which picks the alarm 3
    // hysteresis message.
    std::optional<int> write(int reg, std::string_view text, bool editVisible, int alarm3Sensor = 0);
    // A limit of a pair whose other limit the same write sends too: as write,
    // but a value that the other limit's present value alone refuses is
    // neither written nor given an entry; it waits for the other limit.
    struct PairWrite {
        bool waitsForPartner = false;
        std::optional<int> entry;
    };
    PairWrite writeLimitOfPair(int reg, std::string_view text, bool editVisible);
    // The text of an entry in the current language (nullptr: no text).
    const char* rangeMessage(int entry) const;

    // The entry for a refused value of reg, reading the decimals or the
    // software version where the entry depends on them; -1: no box.
    int messageEntry(int reg, bool editVisible, int alarm3Sensor = 0);

private:
    enum Slot { SlotIO1, SlotIO2 };
    enum Input { MainInput, ModuleInputIO1, ModuleInputIO2 };
    enum class ScaleStatus { Ok, ReadFailed, UnknownCalibration, TypeOutsideTable };
    struct InputScale {
        ScaleStatus status = ScaleStatus::ReadFailed;
        std::string text;
    };

    std::optional<int> writeChecked(int reg, const Check& c, bool editVisible, int alarm3Sensor);
    Check checkNumber(int reg, const ParameterLimit& row, int factor, double number);
    std::optional<int> factorOf(int decimalsCode);
    std::optional<int> moduleFactor();
    int ulttMinimum(const ParameterLimit& row);
    Check compare(std::int32_t value, int minimum, int maximum);
    Check packedTime(double number, int factor);
    Check percentOfSpan(int reg, std::int32_t value, const ParameterLimit& row);
    Check moduleSpan(int reg, std::int32_t value, const ParameterLimit& row);
    Check spanCheck(std::int32_t value, const ParameterLimit& row, int lower, int upper, int cap);
    Check outputPercent(std::int32_t value, int factor);
    Check alarmSetValue(int alarm, double number, std::int32_t value);
    std::optional<Check> alarmSecondSensor(int alarm, double number, std::int32_t value);
    Check alarmFallback(int alarm, std::int32_t value);
    Check hysteresis(int alarm, double number, std::int32_t value, const ParameterLimit& row);
    std::optional<Check> moduleHysteresis(int alarm, Slot slot, double number, const ParameterLimit& row);
    void setAlarmFlags(int alarm, bool ctRule, int moduleSensorByte);

    std::optional<std::string> scaleLimit(int reg, bool maximum);
    std::optional<std::string> scaleFailureText(bool maximum) const;
    std::optional<double> scaleSpan(int reg);
    InputScale readInputScale(Input input, bool maximum);
    void storeModuleCodes(std::uint16_t word);

    RegisterIo& io_;
    ControllerState& state_;
};
