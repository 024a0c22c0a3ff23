#include "rules/Format.h"

#include "link/RegisterIo.h"

#include <cstdio>

std::string formatValue(int decimals, float value)
{
    if (value == float(NoValue))
        return "0";
    char text[64];
    switch (decimals) {
    case 1: std::snprintf(text, sizeof text, "%3.1f", double(value / 10.0f)); break;
    case 2: std::snprintf(text, sizeof text, "%2.2f", double(value / 100.0f)); break;
    case 3: std::snprintf(text, sizeof text, "%1.3f", double(value / 1000.0f)); break;
    default: std::snprintf(text, sizeof text, "%4.0f", double(value)); break;
    }
    return text;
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
