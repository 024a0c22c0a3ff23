// The range check with arbitrary typed text and an arbitrary register image:
// no value outside its limits is ever accepted for writing.
//
// Input: register (mod 183), flags (bit 0 the edit is shown, bit 1 one read
// fails: its address follows), text length (mod 32) and the text, then
// patches of the image until the end: selector (bit 7 input register,
// else holding; the address mod the map) and the word.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/unit/FakeController.h"

#include "rules/ControllerState.h"
#include "rules/ParameterLimits.h"
#include "rules/ParameterRules.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// The image of a plain controller: no modules, version 12, a type K
// thermocouple in degC, LOL 0, UPL 1000, SU-L 0, SU-U 1000.
void plainImage(FakeController& io)
{
    io.setInput(3, ModuleCode::None * 256 + ModuleCode::None);
    io.setInput(14, 0x0100 + 12);
    io.setHolding(38, 0);
    io.setHolding(39, 4);
    io.setHolding(65, 1000);
    io.setHolding(122, 1000);
}

// atof of the C locale, the reading the typed text must agree with. Texts
// with hexadecimal numbers, infinities and NaNs are left out: the runtime
// the program follows reads none of them.
std::optional<double> referenceNumber(const std::string& text)
{
    if (text.find_first_of("xXiInNpP") != std::string::npos || text.find('\0') != std::string::npos)
        return std::nullopt;
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char* end = nullptr;
    const double v = strtod_l(text.c_str(), &end, c);
    if (end == text.c_str())
        return std::nullopt;
    return v;
}

// Beyond the doubles atof gives an infinity where the reading saturates, and
// below the normal doubles it may keep a denormal where the reading gives 0.
bool sameNumber(double typed, double reference)
{
    if (std::isinf(reference))
        return typed == std::copysign(std::numeric_limits<double>::max(), reference);
    if (std::fabs(reference) < std::numeric_limits<double>::min())
        return std::fabs(typed) < std::numeric_limits<double>::min();
    return typed == reference;
}

std::optional<int> decimalsFactor(const FakeController& io, int code)
{
    const int decimals = code == DecimalsCode::PvDecimals       ? std::int16_t(io.input[8])
                         : code == DecimalsCode::ModuleDecimals ? std::int16_t(io.input[13])
                                                                : code;
    switch (decimals) {
    case 0: return 1;
    case 1: return 10;
    case 2: return 100;
    case 3: return 1000;
    default: return std::nullopt;
    }
}

// The limits a row states outright: its fixed numbers, or the present value of
// the holding register it names. Nothing for limits that rules compute.
std::optional<long long> statedMinimum(const FakeController& io, int reg)
{
    const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
    if (row.minimum != DynamicLimit)
        return reg == 167 ? std::nullopt : std::optional<long long>(row.minimum);
    if (!DynamicLimitCode::isRegister(row.minimumCode))
        return std::nullopt;
    return io.holdingValue(row.minimumCode) + (reg == 65 ? 1LL : 0LL);
}

std::optional<long long> statedMaximum(const FakeController& io, int reg)
{
    const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
    if (row.maximum != DynamicLimit)
        return row.maximum;
    if (!DynamicLimitCode::isRegister(row.maximumCode))
        return std::nullopt;
    long long m = io.holdingValue(row.maximumCode);
    if (reg == 64)
        m -= 1;
    else if (reg == 75 || reg == 83)
        m *= 10;
    return m == NoValue ? 0 : m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int reg = in.byte() % ParameterRegisterCount;
    const std::uint8_t flags = in.byte();
    const bool editVisible = flags & 1;
    const int failing = (flags & 2) ? in.byte() : -1;
    const std::string text = in.text(in.byte() % 32);

    FakeController io;
    plainImage(io);
    while (in.left() >= 3) {
        const std::uint8_t selector = in.byte();
        const std::uint16_t word = in.word();
        if (selector & 0x80)
            io.setInput((selector & 0x7F) % 24, word);
        else
            io.setHolding(selector % ParameterRegisterCount, word);
    }
    if (failing >= 0)
        io.readFails = [failing](const FakeController::Read& r) {
            return failing >= r.address && failing < r.address + r.count;
        };

    // The caches the poll left: module codes and the version of the image.
    ControllerState state;
    state.ModuleCodeIO1 = io.input[3] / 256;
    state.ModuleCodeIO2 = io.input[3] % 256;
    state.DeviceType = std::int16_t(io.input[14] >> 8);
    state.DeviceVersion = std::int16_t(io.input[14] & 0xFF);
    ParameterRules rules(io, state);

    const FakeController image = io;
    const auto what = [&] {
        std::string w = "register " + std::to_string(reg) + " text " + hexBytes({text.begin(), text.end()}) + "image";
        for (int a = 0; a < ParameterRegisterCount; ++a)
            if (image.holding[std::size_t(a)] != 0)
                w += " h" + std::to_string(a) + "=" + std::to_string(image.holdingValue(a));
        for (int a = 0; a < 24; ++a)
            if (image.input[std::size_t(a)] != 0)
                w += " i" + std::to_string(a) + "=" + std::to_string(image.input[std::size_t(a)]);
        return w;
    };

    const std::optional<double> typed = parseTypedNumber(text);
    if (const std::optional<double> reference = referenceNumber(text))
        FUZZ_CHECK(typed && sameNumber(*typed, *reference), what() + ": read as " +
                                                                (typed ? std::to_string(*typed) : "nothing") +
                                                                ", atof " + std::to_string(*reference));
    else if (text.find_first_of("xXiInNpP") == std::string::npos && text.find('\0') == std::string::npos)
        FUZZ_CHECK(!typed, what() + ": a number where atof finds none");

    const ParameterRules::Check check = rules.check(reg, text);
    const bool accepted = check.outcome == ParameterRules::Outcome::Accepted;
    const std::int32_t validated = rules.validate(reg, text);
    FUZZ_CHECK(accepted == (validated != OutOfRangeValue) || (accepted && check.value == OutOfRangeValue),
               what() + ": check and validate disagree");

    io.writes.clear();
    const std::optional<int> message = rules.write(reg, text, editVisible);
    // A write goes out only for an accepted value, and then it is that value.
    if (accepted) {
        FUZZ_CHECK(io.writes.size() == 1 && io.writes[0].address == reg && io.writes[0].value == check.value &&
                       !message,
                   what() + ": the write of an accepted value");
    } else {
        FUZZ_CHECK(io.writes.empty(), what() + ": a refused value was written");
        if (message)
            FUZZ_CHECK(rules.rangeMessage(*message) != nullptr, what() + ": a message without a text");
        return 0;
    }

    // Only a text that is a number whole is accepted, and it reads as atof reads it.
    const std::optional<double> whole = parseWholeNumber(text);
    FUZZ_CHECK(whole.has_value(), what() + ": a text that is no number accepted");
    FUZZ_CHECK(typed && sameNumber(*typed, *whole), what() + ": read whole as another number");
    const ParameterLimit& row = ParameterLimits[std::size_t(reg)];
    if (row.minimum == DynamicLimit && row.minimumCode == DynamicLimitCode::PackedTime) {
        // Whole units 0..99 in the high byte and 0..59 in the low byte.
        const int units = check.value >> 8, sub = check.value & 0xFF;
        FUZZ_CHECK(check.value >= 0 && units <= 99 && sub <= 59,
                   what() + ": packed time " + std::to_string(check.value));
        return 0;
    }
    // Every other accepted value lies within the limits the check compared it with...
    FUZZ_CHECK(state.LowerLimit <= check.value && check.value <= state.UpperLimit,
               what() + ": " + std::to_string(check.value) + " outside " + std::to_string(state.LowerLimit) + ".." +
                   std::to_string(state.UpperLimit));
    // ...and within what the row states, where it states its limits outright.
    const std::optional<int> factor = decimalsFactor(io, row.decimals);
    const std::optional<long long> low = statedMinimum(io, reg), high = statedMaximum(io, reg);
    FUZZ_CHECK(factor.has_value(), what() + ": accepted with decimals no factor fits");
    const std::int32_t scaled = scaleTypedNumber(*whole, *factor);
    if (low && high) {
        FUZZ_CHECK(check.value == scaled,
                   what() + ": wrote " + std::to_string(check.value) + " for " + std::to_string(scaled));
        FUZZ_CHECK(*low <= scaled && scaled <= *high, what() + ": " + std::to_string(scaled) + " outside the stated " +
                                                          std::to_string(*low) + ".." + std::to_string(*high));
    }
    return 0;
}
