/*
 * Turns the bytes of a parameter list into text lines, finds values in "key=value" lines and
 * encodes text back into bytes. planListLoad looks up a whole set of rows and checks the combo
 * values without touching a widget, so a caller can refuse a list before anything changes. Nothing
 * here keeps state between calls.
 */
#include "pages/ParameterList.h"

#include <array>

// The first matching line wins and case is ignored, but spaces around the key count. Only the
// first "=" splits: "A=b=c" gives "b=c" for A, while "A=" gives an empty text, not nullopt.
std::optional<QString> findListValue(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (QStringView(line).left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

QString listValue(const QStringList& lines, const QString& key)
{
    return findListValue(lines, key).value_or(QString());
}

std::optional<int> listInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // Stopping here keeps the sum from overflowing however many digits follow. 2147483648
        // still passes, because with a minus sign it is the smallest int; without one the check
        // after the loop refuses it.
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL)
        return std::nullopt;
    return int(value);
}

ListLoad planListLoad(const std::vector<ListRowKey>& rows, const QStringList& lines)
{
    std::vector<ListFill> fills;
    fills.reserve(rows.size());
    for (const ListRowKey& row : rows) {
        ListFill fill;
        const std::optional<QString> found = findListValue(lines, row.key);
        fill.found = found.has_value();
        fill.text = found.value_or(QString());
        // An empty combo value is no error and gets no index. The first text that is no integer
        // ends the plan and is returned in place of the fills.
        if (row.combo && !fill.text.isEmpty()) {
            fill.index = listInteger(fill.text);
            if (!fill.index)
                return fill.text;
        }
        fills.push_back(std::move(fill));
    }
    return fills;
}

namespace {

// 0x80..0x9F of code page 1254; unassigned bytes map to the same code point.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

// The Turkish letters where the code page differs from Latin-1 above 0x9F.
constexpr std::array<std::pair<unsigned char, char16_t>, 6> TurkishLetters = {{
    {0xD0, 0x011E}, {0xDD, 0x0130}, {0xDE, 0x015E}, {0xF0, 0x011F}, {0xFD, 0x0131}, {0xFE, 0x015F},
}};

char16_t decodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return HighControls[b - 0x80];
    for (const auto& [byte, letter] : TurkishLetters)
        if (byte == b)
            return letter;
    return char16_t(b);
}

} // namespace

QString fromCodePage1254(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.append(QChar(decodeByte(static_cast<unsigned char>(c))));
    return text;
}

QByteArray toCodePage1254(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        char out = '?';
        if (c < 0x80) {
            out = char(c);
        } else {
            // Searching through decodeByte keeps both directions in step. A character that no byte
            // decodes to, such as U+00D0, goes out as "?".
            for (int b = 0x80; b <= 0xFF; ++b)
                if (decodeByte(static_cast<unsigned char>(b)) == c) {
                    out = char(b);
                    break;
                }
        }
        bytes.append(out);
    }
    return bytes;
}

QStringList listLinesOf(const QByteArray& bytes)
{
    QStringList lines = fromCodePage1254(bytes).split(QLatin1Char('\n'));
    // A final newline leaves one empty piece too many: "A=1\r\nB=2\r\n" splits into "A=1\r",
    // "B=2\r" and "". Empty input ends as no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}
