#pragma once
// The login dialog's texts [language][entry]: 0 Turkish, 1 English, 2 German.
#include "platform/Language.h"

namespace PasswordText {
// clang-format off
enum Entry {
    WrongPassword = 0, LevelCaption = 1, OperatorButton = 2, TechnicianButton = 3, EntryCaption = 4,
    OperatorLabel = 5, TechnicianLabel = 6, Count = 7
};
// clang-format on
} // namespace PasswordText

extern const char* const PasswordTexts[LanguageCount][PasswordText::Count];

// UTF-8; a language outside 0..2 reads as English.
const char* passwordText(int language, PasswordText::Entry entry);
