#pragma once
// The user-interface language: 0 Turkish, 1 English, 2 German. Text tables
// are indexed [language][entry]; a language outside 0..2 reads as English.
#include <cstddef>

inline constexpr int LanguageCount = 3;

inline constexpr int languageIndex(int language)
{
    return language >= 0 && language < LanguageCount ? language : 1;
}

// Entry of a [3][N] table of UTF-8 texts; "" outside the table.
template <std::size_t N>
const char* tableText(const char* const (&table)[LanguageCount][N], int language, int entry)
{
    return entry >= 0 && std::size_t(entry) < N ? table[languageIndex(language)][entry] : "";
}
