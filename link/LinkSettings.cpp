/*
 * Turns the bytes of comcnf.dat into LinkSettings. parseLinkSettings cuts the text by position and
 * passes each piece through toInteger, which refuses anything but a complete number. Index ranges
 * are not checked here; choiceForSettings does that.
 */
#include "link/LinkSettings.h"

void LinkSettings::setDefaults()
{
    ComPortIndex = 0;
    BaudIndex = 3;
    StopBitsIndex = 0;
    ParityIndex = 0;
    SlaveId = 1;
}

std::optional<std::int32_t> toInteger(const std::string& text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Empty text and a lone sign both end here.
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Lets 2147483648 through so that the smallest negative number converts; the check after
        // the sign refuses it when positive. Stopping here also keeps long input from overflowing
        // the 64-bit value.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        return std::nullopt;
    return std::int32_t(value);
}

std::optional<std::string> parseLinkSettings(const std::string& bytes, LinkSettings& s)
{
    std::string chars;
    for (const char ch : bytes) {
        if (static_cast<unsigned char>(ch) == 255 || chars.size() == LinkSettingsMaxChars)
            break;
        chars.push_back(ch);
    }
    const std::size_t c = chars.size();

    std::int16_t* const indices[] = {&s.ComPortIndex, &s.BaudIndex, &s.StopBitsIndex, &s.ParityIndex};
    for (std::size_t i = 0; i < 4; ++i) {
        // A missing character becomes an empty field, so a short file returns an empty string,
        // which is still a failure and differs from nullopt.
        const std::string field = i < c ? chars.substr(i, 1) : std::string();
        const auto v = toInteger(field);
        if (!v)
            return field;
        *indices[i] = std::int16_t(*v);
    }
    // "030017" has six characters and gives "17"; at other lengths the earlier SlaveIdText is
    // converted.
    if (c >= 5 && c <= 7)
        s.SlaveIdText = chars.substr(4);
    const auto id = toInteger(s.SlaveIdText);
    if (!id)
        return s.SlaveIdText;
    s.SlaveId = std::int16_t(*id);
    return std::nullopt;
}
