/*
 * Looks up key=value lines and checks a whole list against a page's rows before any row is filled.
 * Every lookup goes through findListLine, so readers agree on which line counts when a key is
 * repeated. planListLoad combines the lookup with listInteger for combo rows and listEditTakes for
 * edit rows.
 */
#include "paramset/ParameterList.h"

#include "rules/AutomaticAr.h"
#include "rules/ParameterRules.h"

#include <algorithm>

namespace {

// A line's key and value: the text before and after its first "=".
QString keyOfLine(const QString& line)
{
    return line.left(line.indexOf(QLatin1Char('=')));
}

QString valueOfLine(const QString& line)
{
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

} // namespace

qsizetype findListLine(const QStringList& lines, const QString& key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        // Lines without "=" are skipped, and the key is compared untrimmed: " Key=5" does not
        // match "Key".
        if (equals >= 0 && QStringView(lines[i]).left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> findListValue(const QStringList& lines, const QString& key)
{
    const qsizetype i = findListLine(lines, key);
    // No line gives none, while "Key=" gives an empty string; listValue merges the two cases.
    if (i < 0)
        return std::nullopt;
    return valueOfLine(lines[i]);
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
    // Catches empty text, blanks alone and a lone sign, which would otherwise come out as 0.
    if (i == text.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // The bound is one above the largest int so that "-2147483648" passes; the check after the
        // sign is applied refuses the positive 2147483648. Testing at each digit also keeps a long
        // run of digits from overflowing the long long.
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL)
        return std::nullopt;
    return int(value);
}

namespace {

bool digitsOnly(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A packed time of a negative word: its units (0 or below), ".0-" and its
// negative rest, as the list writes a time whose rest is below 0.
bool negativeTimeForm(QStringView text)
{
    if (text.startsWith(u'-'))
        text = text.mid(1);
    const qsizetype mark = text.indexOf(u".0-");
    // "-1.0-44" loses its sign, then splits into "1" and "44". The mark must be above 0, which
    // rules out both a missing mark and missing units, as in ".0-5".
    return mark > 0 && digitsOnly(text.left(mark)) && digitsOnly(text.mid(mark + 3));
}

} // namespace

bool listEditTakes(ListEdit kind, const QString& value)
{
    // Empty values and plain numbers pass for every kind; the kinds below only add further forms.
    if (value.isEmpty() || parseWholeNumber(value.toStdString()))
        return true;
    switch (kind) {
    case ListEdit::Time: return negativeTimeForm(value);
    case ListEdit::NumberOrAutomaticAr: return isAutomaticArText(value.toStdString());
    case ListEdit::Number: break;
    }
    return false;
}

ListLoad planListLoad(const std::vector<ListRowKey>& rows, const QStringList& lines)
{
    std::vector<ListFill> fills;
    fills.reserve(rows.size());
    for (const ListRowKey& row : rows) {
        ListFill fill;
        const qsizetype line = findListLine(lines, row.key);
        fill.found = line >= 0;
        if (fill.found)
            fill.text = valueOfLine(lines[line]);
        // Called only for a non-empty text, which means a line was found, so the index is never -1
        // here.
        const auto refused = [&] {
            return ListRefusal{
                .key = keyOfLine(lines[line]), .line = int(line) + 1, .value = fill.text, .combo = row.combo};
        };
        // A missing or empty combo value is not refused: its index stays none.
        if (row.combo && !fill.text.isEmpty()) {
            fill.index = listInteger(fill.text);
            if (!fill.index)
                return refused();
        } else if (!row.combo && !listEditTakes(row.edit, fill.text)) {
            // Returning here drops the fills gathered so far, so the caller gets no partial load.
            return refused();
        }
        fills.push_back(std::move(fill));
    }
    return fills;
}
