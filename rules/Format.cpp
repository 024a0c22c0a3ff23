#include "rules/Format.h"

#include "link/RegisterIo.h"

#include <charconv>

std::string formatValue(int decimals, float value)
{
    if (value == float(NoValue))
        return "0";
    // printf's fixed notation without the C library's locale: always a point.
    int precision = 0;
    std::size_t width = 4;
    double scaled = double(value);
    switch (decimals) {
    case 1: precision = 1; width = 3; scaled = double(value / 10.0f); break;
    case 2: precision = 2; width = 2; scaled = double(value / 100.0f); break;
    case 3: precision = 3; width = 1; scaled = double(value / 1000.0f); break;
    default: break;
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, scaled, std::chars_format::fixed, precision);
    std::string s(text, result.ptr);
    if (s.size() < width)
        s.insert(0, width - s.size(), ' ');
    return s;
}

std::string readValueText(int decimals, int value)
{
    return decimals != 0 ? formatValue(decimals, float(value)) : std::to_string(value);
}

std::string packedTimeText(int value)
{
    const int units = value / 256;
    const int rest = value % 256;
    return std::to_string(units) + (rest >= 10 ? "." : ".0") + std::to_string(rest);
}
