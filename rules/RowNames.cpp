/*
 * Builds the control names of a row from one base. A key listed in the table takes its older base
 * as it stands; another key keeps its own spelling with '-' made '_', and fixed suffixes are then
 * added to that base.
 */
#include "rules/RowNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Rows that keep older names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> OlderBases{{
    {"PSEt", "PUAL"},
    {"ALr1", "AUL1"},
    {"ALr2", "AUL2"},
    {"ALr3", "AUL3"},
    {"ULHY", "YLHY"},
    {"LPAd", "LPAD"},
    {"uPAd", "UPAD"},
    {"ldEF", "LDEF"},
    {"aflt", "AFLT"},
}};

} // namespace

RowNames rowNames(std::string_view key)
{
    RowNames names;
    // The match is exact and case-sensitive.
    const auto older =
        std::find_if(OlderBases.begin(), OlderBases.end(), [&](const auto& p) { return p.first == key; });
    if (older != OlderBases.end()) {
        names.base = older->second;
    } else {
        names.base = key;
        // "TS-8" gives TS_8, so its edit is TS_8_TEXT.
        std::replace(names.base.begin(), names.base.end(), '-', '_');
    }
    // Two of them name their caption label apart from the row.
    names.caption = key == "ldEF" || key == "aflt" ? names.base + "_L" : names.base;
    names.mnemonic = names.base + "_";
    names.edit = names.base + "_TEXT";
    names.box = names.base + "_BOX";
    names.button = names.base + "_YAZ";
    return names;
}
