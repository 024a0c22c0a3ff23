#pragma once
// A parameter page declares its rows as a table of RowSpec; the frame builds,
// reads, writes and loads them from it.
#include "rules/Format.h"

#include <climits>
#include <string>
#include <vector>

// What the editor holds.
// clang-format off
enum class RowValue {
    Number, // typed number with implied decimals (an edit)
    Time,   // packed time (an edit)
    Choice, // item index (a combo box)
};
// clang-format on

// Where an edit row's decimals come from.
// clang-format off
enum class RowDecimals {
    Fixed,  // RowSpec::decimals
    Pv,     // TForm1::PvDecimals
    Module, // TForm1::ModuleDecimals
    Page,   // the page decides per row
};
// clang-format on

// When the row's write button sends anything. A combo row sends nothing
// without a selection, whatever its guard.
// clang-format off
enum class WriteGuard {
    Always,
    WhenShown,          // the editor shown by the row gates
    WhenShownAndFilled, // shown, and the edit's text not empty
};
// clang-format on

// What a row's edit takes of the characters the user types or pastes. Every
// row's edit holds a number, so the comma types a decimal point there.
// clang-format off
enum class KeyFilter {
    None,
    Comma,  // the "," key types "."
    Digits, // passes only "0".."9" and backspace
};
// clang-format on

// A value read outside lo..hi selects the fallback index.
struct Clamp {
    int lo = INT_MIN;
    int hi = INT_MAX;
    int fallback = 0;
    int apply(int value) const { return value < lo || value > hi ? fallback : value; }
};

// A check box that shares a row (LATCH1, AUTOMATIC_AR_CHECK). The frame builds
// it hidden at the row's top, moves it with the row and enables it with the
// write access; when it shows and what it reads, writes and loads are the
// page's.
struct CompanionSpec {
    const char* name = nullptr; // object name; no box without one
    const char* caption = "";   // UTF-8, the same in every language
    int left = 0;               // x in the row's panel
    int width = 0;
};

// One combo item: an entry of the page's items table, or a fixed text (UTF-8)
// that is the same in every language.
struct ItemRef {
    int entry = -1;
    const char* text = nullptr;
};

struct RowSpec {
    const char* key = nullptr; // the mnemonic caption and the parameter-list key
    int reg = 0;               // holding register
    RowValue value = RowValue::Number;
    int width = 0;       // editor width in pixels
    int maxLength = 0;   // edit rows: most characters typed, 0 for no limit
    bool masked = false; // edit rows: a password, shown as bullets
    RowDecimals decimalsFrom = RowDecimals::Fixed;
    int decimals = 0;
    // Number rows read with 0 decimals show the plain integer; with this set
    // they show FormatValue's form (right-aligned in four characters) instead.
    bool alwaysFormat = false;
    WriteGuard guard = WriteGuard::Always;
    KeyFilter filter = KeyFilter::None;
    int textEntry = -1;         // caption entry of the page's texts table
    int group = 0;              // which panel (tab sheet, scroll box) of the page holds the row
    std::vector<ItemRef> items; // combo rows
    bool languageItems = false; // items rebuilt from the items table at every show
    Clamp clamp;                // combo rows: read clamp (the row's live clamp starts from it)
    CompanionSpec companion;

    bool isCombo() const { return value == RowValue::Choice; }
};

// Whether a typed character reaches an edit with the filter as it is.
inline bool keyPasses(KeyFilter filter, char16_t c)
{
    switch (filter) {
    case KeyFilter::Comma: return c != u',';
    case KeyFilter::Digits: return (c >= u'0' && c <= u'9') || c == u'\b';
    case KeyFilter::None: break;
    }
    return true;
}

// What a character typed or pasted into a row's edit puts into its text: the
// comma a decimal point, then 0 where the filter drops the character.
inline char16_t enteredCharacter(KeyFilter filter, char16_t c)
{
    if (c == u',')
        c = u'.';
    return c != u'\b' && keyPasses(filter, c) ? c : 0;
}

// The text of a Number row for a value read with the given decimals.
inline std::string numberText(const RowSpec& def, int decimals, int value)
{
    return def.alwaysFormat ? formatValue(decimals, float(value)) : readValueText(decimals, value);
}
