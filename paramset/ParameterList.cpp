/*
 * Looks up values by key in the list's lines and turns them into the fills of a page's rows.
 * planListLoad asks findListValue for each row's key, then listInteger for the combo rows. Nothing
 * is kept between calls, and the result is returned rather than applied, so the caller can check
 * several pages before changing one.
 */
#include "paramset/ParameterList.h"

std::optional<QString> findListValue(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        // Only the first "=" divides the line: "A=B=C" has the key A and the value "B=C".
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
        // The bound lets 2147483648 through so that -2147483648 can be read; without the minus
        // sign the check below refuses it. Testing after each digit keeps a long number from
        // overflowing magnitude.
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
        // An empty or missing combo value is no error: the row keeps an empty index and the load
        // goes on.
        if (row.combo && !fill.text.isEmpty()) {
            fill.index = listInteger(fill.text);
            if (!fill.index)
                return fill.text;
        }
        fills.push_back(std::move(fill));
    }
    return fills;
}
