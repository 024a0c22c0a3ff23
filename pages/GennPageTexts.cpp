#include "pages/GennPageTexts.h"

namespace GennPageRules {

// clang-format off
constexpr const char* const GennPageTexts[LanguageCount][TextCount] = {
    {
        "Genel Konf. Sayfası", // tab genn
        "122 - SV min. limiti",
        "123 - SV maks. limiti",
        "165 - 2.sensor SV min limiti",
        "166 - 2.sensor SV maks.limiti",
        "Comm Sayfası", // tab comm
        "124 - Slave Adresi",
        "125 - Haberleşme Hızı",
        "126 - Parity",
        "127 - Stop bit",
        "Pass Sayfası", // tab pass
        "128 - Operator Şifresi",
        "129 - Teknisyen Şifresi",
        "", // not used
        "168 - Vana Açma / Kapama Zamanı",
        "169 - Vana min.pulse zamanı",
        "181 - Başlangıçta varsayılanları yükle",
        "182 - Analog filtre seviyesi",
    },
    {
        "Genn Conf Page", // tab genn
        "122 - SV lower limiter",
        "123 - SV upper limiter",
        "165 - 2nd sensor SV lower limiter",
        "166 - 2nd sensor SV upper limiter",
        "Comm Page", // tab comm
        "124 - Slave Address",
        "125 - Baud Rate",
        "126 - Parity",
        "127 - Stop bit",
        "Pass Page", // tab pass
        "128 - Operator Password",
        "129 - Technician Password",
        "", // not used
        "168 - Valve travel time",
        "169 - Valve min. on time",
        "181 - Load defaults on startup",
        "182 - Analog filter level",
    },
    {
        "Sollwert Einstellbegrenzung", // tab genn
        "122 - Untere Sollwert- Einstellbegrenzung",
        "123 - Obere Sollwert- Einstellbegrenzung",
        "165 - Sollwert SV 2. Sensor untere Skalenbereich",
        "166 - Sollwert SV 2. Sensor obere Skalenbereich",
        "Übertragungsparameter", // tab comm
        "124 - Slave Adresse",
        "125 - Baudrate",
        "126 - Parität",
        "127 - Stopbits",
        "Paßworteinstellung", // tab pass
        "128 - Passwort Bedienpersonal",
        "129 - Passwort Servicetechniker",
        "", // not used
        "168 - Motorventil Schliess-/Öffnungszeit",
        "169 - Motorventil min. Pulszeit",
        "181 - Load defaults on startup",
        "182 - Analog filter level",
    },
};
static_assert(hasEveryLanguage(GennPageTexts), "GennPageTexts: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const GennPageItems[LanguageCount][ItemCount] = {
    {
        "0 - Pasif",
        "1 - Aktif",
        "0 - Düşük",
        "1 - Orta",
        "2 - Yüksek",
    },
    {
        "0 - Disabled",
        "1 - Enabled",
        "0 - Low",
        "1 - Medium",
        "2 - High",
    },
    {
        "0 - Disabled",
        "1 - Enabled",
        "0 - Low",
        "1 - Medium",
        "2 - High",
    },
};
static_assert(hasEveryLanguage(GennPageItems), "GennPageItems: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const OneSerialSettingTexts[LanguageCount] = {
    "Bir yazmada yalnızca bir haberleşme ayarı değiştirilebilir; ardından programın kendi haberleşme ayarları da buna göre değiştirilmelidir. Haberleşme ayarları gönderilmedi.",
    "Only one serial setting can be changed per write; then the program's own communication settings must be changed to match. The serial settings were not sent.",
    "Pro Schreibvorgang kann nur eine Übertragungseinstellung geändert werden; danach müssen die Kommunikationseinstellungen des Programms entsprechend geändert werden. Die Übertragungseinstellungen wurden nicht gesendet.",
};
static_assert(hasEveryLanguage(OneSerialSettingTexts), "OneSerialSettingTexts: a language without its texts");
// clang-format on

} // namespace GennPageRules
