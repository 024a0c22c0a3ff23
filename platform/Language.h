#pragma once
// The user-interface language: 0 Turkish, 1 English, 2 German. Text tables
// are [LanguageCount][N] (or [LanguageCount], one text a language), defined
// constexpr with static_assert(hasEveryLanguage(table)) and read only through
// tableText: a language added without its texts fails to compile.
#include <cstddef>

inline constexpr int LanguageCount = 3;

// A language outside 0..2 reads as English.
inline constexpr int languageIndex(int language)
{
    return language >= 0 && language < LanguageCount ? language : 1;
}

// Entry of a [LanguageCount][N] table of UTF-8 texts; "" outside the table.
template <std::size_t N>
const char* tableText(const char* const (&table)[LanguageCount][N], int language, int entry)
{
    return entry >= 0 && std::size_t(entry) < N ? table[languageIndex(language)][entry] : "";
}

// The text of a [LanguageCount] table of one text a language.
inline const char* tableText(const char* const (&table)[LanguageCount], int language)
{
    return table[languageIndex(language)];
}

// Whether every language has its texts: the row of a language that the
// initialiser leaves out is all null.
template <std::size_t N>
constexpr bool hasEveryLanguage(const char* const (&table)[LanguageCount][N])
{
    for (const auto& row : table) {
        bool any = false;
        for (const char* text : row)
            any = any || text != nullptr;
        if (!any)
            return false;
    }
    return true;
}

constexpr bool hasEveryLanguage(const char* const (&table)[LanguageCount])
{
    for (const char* text : table)
        if (text == nullptr)
            return false;
    return true;
}
