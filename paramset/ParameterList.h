#pragma once
// The parameter list: lines of text, the entries of the form key=value, and
// the rule every reader finds a key's value by. The file's bytes: ListFile.h.
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// The value of a key: the text after the first "=" of the first line whose
// text before its first "=" equals the key, case ignored; empty when no line
// matches. The value is not trimmed.
QString listValue(const QStringList& lines, const QString& key);
// The same, none when no line matches.
std::optional<QString> findListValue(const QStringList& lines, const QString& key);
// The index in `lines` of the line that the reading rule takes for the key;
// -1 when no line matches.
qsizetype findListLine(const QStringList& lines, const QString& key);

// A combo value of the list as an integer: optional leading blanks, an
// optional sign and decimal digits, nothing after them.
std::optional<int> listInteger(const QString& text);

// What a list load puts into one row.
struct ListFill {
    QString text;             // edit rows: the value as it stands (empty when missing)
    std::optional<int> index; // combo rows: the value; none when missing or empty
    bool found = false;       // a line holds the key
};

// A value of the list that its row does not take: the key as its line writes
// it, the line's number (1 for the first line), the value, and whether the
// row is a combo (which takes a whole number) or an edit.
struct ListRefusal {
    QString key;
    int line = 0;
    QString value;
    bool combo = false;
    bool operator==(const ListRefusal&) const = default;
};

// What an edit row takes from the list besides an empty value: the forms the
// program's own list writes for its register.
// clang-format off
enum class ListEdit {
    Number,              // a number as the range check reads it: blanks, sign, digits, one point
    Time,                // a number, or a negative word's time form ("0.0-1", "-1.0-44")
    NumberOrAutomaticAr, // a number, or "ot.Ar"
};
// clang-format on
bool listEditTakes(ListEdit kind, const QString& value);

struct ListRowKey {
    QString key;
    bool combo = false;
    ListEdit edit = ListEdit::Number; // edit rows
};

// The fills of all rows in order, or the first value that its row does not
// take (a combo value that is no integer, an edit value that is no number):
// a load either fills every row or none.
using ListLoad = std::variant<std::vector<ListFill>, ListRefusal>;
ListLoad planListLoad(const std::vector<ListRowKey>& rows, const QStringList& lines);

// A row of a page: its key (the mnemonic), its register, and whether the
// page's list load fills it.
struct ListedRow {
    QString key;
    int reg = 0;
    bool loaded = true;
};
