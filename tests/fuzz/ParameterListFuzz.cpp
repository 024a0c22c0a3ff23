// The parameter list reader and its load plan: a parameter file of any bytes,
// loaded into rows of real keys and into rows keyed by the file's own text.
#include "tests/fuzz/FuzzSupport.h"

#include "paramset/ListFile.h"
#include "paramset/ParameterList.h"

#include <QRegularExpression>

namespace {

// The reading rule written out once more: the text after the first "=" of
// the first line whose text before that "=" equals the key, case ignored.
QString referenceValue(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).toCaseFolded() == key.toCaseFolded())
            return line.mid(equals + 1);
    }
    return {};
}

std::optional<int> referenceInteger(const QString& text)
{
    const QString trimmed = QString(text).remove(QRegularExpression(QStringLiteral("^ +")));
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (!integer.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = trimmed.toLongLong(&ok);
    if (!ok || v < -2147483648LL || v > 2147483647LL) // too many digits for 64 bits: out of range too
        return std::nullopt;
    return int(v);
}

// What an edit row takes, written out once more: an empty value, a number as
// the range check reads it, and per kind the time form of a negative word or
// the automatic anti-reset windup.
bool referenceEditTakes(ListEdit kind, const QString& value)
{
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[ \\t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)[ \\t]*")));
    static const QRegularExpression negativeTime(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+\\.0-[0-9]+")));
    if (value.isEmpty() || number.match(value).hasMatch())
        return true;
    if (kind == ListEdit::Time)
        return negativeTime.match(value).hasMatch();
    if (kind == ListEdit::NumberOrAutomaticAr)
        return value == QStringLiteral("ot.Ar");
    return false;
}

std::string show(const QString& text)
{
    return text.toStdString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto what = [&] { return "file " + hexBytes({data, data + size}); };

    // A file the codec refuses is loaded nowhere (the list file target checks the refusals).
    bool cut = false;
    const std::optional<QStringList> decoded = decodeListFile(bytes, nullptr, &cut);
    if (!decoded)
        return 0;
    const QStringList& lines = *decoded;
    const qsizetype breaks = bytes.count('\n');
    const bool openLast = !bytes.isEmpty() && !bytes.endsWith('\n');
    FUZZ_CHECK(lines.size() == breaks + (openLast ? 1 : 0), what() + ": line count");
    FUZZ_CHECK(cut == openLast, what() + ": a last line without its end");
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\n'), what() + ": line end kept");

    // Rows: keys of the set page and every key the file names, as edits (of
    // each kind in turn) and combos in turn.
    std::vector<ListRowKey> rows;
    const auto row = [&rows](const QString& key) {
        const ListEdit kinds[] = {ListEdit::Number, ListEdit::Time, ListEdit::NumberOrAutomaticAr};
        return ListRowKey{key, rows.size() % 2 == 1, kinds[rows.size() / 2 % 3]};
    };
    for (const char* key : {"PSET", "ALR1", "ALR2", "ALR3", "TUNN", "RSTY", "BDSP", "PSET"})
        rows.push_back(row(QString::fromLatin1(key)));
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && rows.size() < 64)
            rows.push_back(row(line.left(equals)));
    }

    // The first row whose value is there and that it does not take (a combo's
    // that is no integer, an edit's that is no number) spoils the whole load.
    std::optional<QString> spoiler;
    for (const ListRowKey& r : rows) {
        const QString value = referenceValue(lines, r.key);
        FUZZ_CHECK(listValue(lines, r.key) == value, what() + ": value of " + show(r.key));
        FUZZ_CHECK(listInteger(value) == referenceInteger(value), what() + ": integer " + show(value));
        FUZZ_CHECK(listEditTakes(r.edit, value) == referenceEditTakes(r.edit, value),
                   what() + ": edit value " + show(value));
        const bool taken = r.combo ? value.isEmpty() || referenceInteger(value) : referenceEditTakes(r.edit, value);
        if (!taken && !spoiler)
            spoiler = value;
    }
    const ListLoad plan = planListLoad(rows, lines);
    if (spoiler) {
        FUZZ_CHECK(std::holds_alternative<ListRefusal>(plan) && std::get<ListRefusal>(plan).value == *spoiler,
                   what() + ": the load should stop at " + show(*spoiler));
        return 0;
    }
    FUZZ_CHECK(std::holds_alternative<std::vector<ListFill>>(plan), what() + ": a good list refused");
    const auto& fills = std::get<std::vector<ListFill>>(plan);
    FUZZ_CHECK(fills.size() == rows.size(), what() + ": fills");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString value = referenceValue(lines, rows[i].key);
        FUZZ_CHECK(fills[i].text == value, what() + ": fill of " + show(rows[i].key));
        if (rows[i].combo)
            FUZZ_CHECK(fills[i].index == (value.isEmpty() ? std::nullopt : referenceInteger(value)),
                       what() + ": index of " + show(rows[i].key));
    }
    return 0;
}
