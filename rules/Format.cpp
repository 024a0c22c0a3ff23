/*
 * Turns register values into text with their implied decimals. formatValue picks divisor, width
 * and precision and leaves the digits to fixed(); readValueText uses it just for rows with
 * decimals, so whole numbers come out without padding.
 */
#include "rules/Format.h"

#include "link/RegisterIo.h"

#include <charconv>

namespace {

// printf's "%W.Pf" of the value in the C locale, whatever locale the process runs in.
std::string fixed(double value, int width, int precision)
{
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
    // to_chars writes no terminating null, so the string ends at the returned pointer.
    std::string out = ec == std::errc() ? std::string(text, end) : std::string("0");
    if (out.size() < std::size_t(width))
        out.insert(0, std::size_t(width) - out.size(), ' ');
    return out;
}

} // namespace

std::string formatValue(int decimals, float value)
{
    if (value == float(NoValue))
        return "0";
    switch (decimals) {
    case 1: return fixed(double(value / 10.0f), 3, 1);
    case 2: return fixed(double(value / 100.0f), 2, 2);
    case 3: return fixed(double(value / 1000.0f), 1, 3);
    // Padded to four places: 5 gives three spaces and the digit.
    default: return fixed(double(value), 4, 0);
    }
}

std::string readValueText(int decimals, int value)
{
    return decimals != 0 ? formatValue(decimals, float(value)) : std::to_string(value);
}

std::string packedTimeText(int value)
{
    // 2586 splits into 10 and 26 and gives "10.26".
    const int units = value / 256;
    const int rest = value % 256;
    return std::to_string(units) + (rest >= 10 ? "." : ".0") + std::to_string(rest);
}
