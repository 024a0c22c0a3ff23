#include "pages/PageHints.h"

// clang-format off
constexpr const char* const PageHints[LanguageCount][PageHint::Count] = {
    {"Aktüel Parametre Sayfasını Yaz", "Tüm parametreleri Yaz", "Aktüel Parametre Sayfasını Oku",
     "Tüm parametreleri Oku", "Dosya Aç", "Parametreleri Kaydet", "Parametreleri Yazdır"},
    {"Download Current Parameters Page", "Download All Parameters Page", "Upload Current Parameters Page",
     "Upload All Parameters Page", "Open", "Save", "Print"},
    {"Aktuelle Parameter zum Gerät übertragen", "Gesamte Parameter zum Gerät übertragen",
     "Aktuelle Parameter vom Gerät auslesen", "Gesamte Parameter vom Gerät auslesen", "Öffnen", "Speichern",
     "Drucken"},
};
static_assert(hasEveryLanguage(PageHints), "PageHints: a language without its texts");
// clang-format on
