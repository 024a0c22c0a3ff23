/*
 * Keeps the login dialog's texts in one table, a row per language, and looks single ones up in it.
 */
#include "login/PasswordTexts.h"
#include "platform/Language.h"

// clang-format off
constexpr const char* const PasswordTexts[LanguageCount][PasswordText::Count] = {
    {"Yanlış Şifre", "Parametreler", "Operator Parametreleri", "Teknisyen Parametreleri", "Şifre",
     "Operator Şifresi", "Teknisyen Şifresi"},
    {"Wrong Password", "Parameters", "Operator Parameters", "Technician Parameters", "Password",
     "Operator Password", "Technician Password"},
    {"Falsche Passworteingabe", "Parameter", "Bedienpersonal", "Servicetechniker", "Passwort",
     "Passwort Bedienpersonal", "Passwort Servicetechniker"},
};
// A row left out of the table would still compile, as a row of null pointers, so this check stops
// the build instead.
static_assert(hasEveryLanguage(PasswordTexts), "PasswordTexts: a language without its texts");
// clang-format on

const char* passwordText(int language, PasswordText::Entry entry)
{
    return tableText(PasswordTexts, language, entry);
}
