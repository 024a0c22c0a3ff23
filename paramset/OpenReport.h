#pragma once
// What an opened parameter file says back: the value that refuses it, and the
// parameters of a loaded file that the write will not send.
#include "paramset/ParameterList.h"

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

// The box of a refused value: its key, line and value, in the language.
QString listRefusalText(const ListRefusal& refusal, int language);

// A file line of a key and a value, named by its key as the line writes it
// and by its line number (1 for the first line).
struct FileEntry {
    QString key;
    int line = 0;
    bool operator==(const FileEntry&) const = default;
};

// The key=value lines of a loaded file that a write leaves out, each in the
// order of the file.
struct LeftOut {
    // The key of a row whose register the write does not send: the row is not
    // shown or loaded for this controller's modules, output roles or version,
    // or has no selection for the value.
    std::vector<FileEntry> notSent;
    // The key of no row: an unknown, misspelt or indented key; or a key that
    // an earlier line already gave.
    std::vector<FileEntry> notTaken;
    // Taken by a row but without a value.
    std::vector<FileEntry> noValue;
    bool empty() const { return notSent.empty() && notTaken.empty() && noValue.empty(); }
};

// A line belongs to the rows whose key it is the first line of (the reading
// rule), and is taken by those of them that the load fills; `sent` holds the
// registers that the write sends.
LeftOut leftOutOfWrite(const QStringList& lines, const std::vector<ListedRow>& rows, const std::set<int>& sent);

// The box naming them in the language; empty when nothing is left out.
QString leftOutText(const LeftOut& leftOut, int language);
