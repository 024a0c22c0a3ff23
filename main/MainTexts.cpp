/*
 * Keeps the main window's captions and messages and the progress words in tables with one row per
 * language, and hands them out as QString. Both lookups go through tableText and decode UTF-8, so
 * this source must stay in that encoding. The position of a text is its meaning: columns follow
 * MainText::Entry and ProgressKind, and a text added or removed in one row must be matched in the
 * others and in the enum.
 */
#include "main/MainTexts.h"
#include "platform/Language.h"

// Entry 26 is read by nothing and stays empty. Trailing blanks belong to the texts.
// clang-format off
constexpr const char* const MainTexts[LanguageCount][MainText::Count] = {
    {
        "Dosya", "Yazılım Hakkında", "Çıkış", "Ayarlar", "Haberleşme   ", "Dil     ", "İngilizce", "Türkçe ",
        "Parametreler", "Set Sayfası", "Run Sayfası", "Display Sayfası", "Ramp&&Soak Sayfası",
        "Proses Tipi Sayfası", "PID Sayfası", "IO1 Sayfası", "IO2 Sayfası", "O3 Sayfası", "Genn Conf Sayfası",
        "Comm Sayfası", "Pass Sayfası", "Yardım",
        "PC yazılım versiyonu cihazın yazılım versiyonunu desteklememektedir", "Timeout Hatası", "CRC Hatası",
        "Comport Hatası", "", "ZUL Serisi Proses Kontrolörü V25.00", "Almanca", "Tanımlanmamış cihaz tipi",
        "cihaz bağlantısı kesildi",
    },
    {
        "File", "About SW", "Exit", "Setting", "Communication", "Language", "English", "Turkish", "Parameters",
        "Set Page", "Run Page", "Display Page", "Ramp&&Soak Page", "Input Type Page", "PID Page", "IO1 Page",
        "IO2 Page", "O3 Page", "Genn Conf Page", "Comm Page", "Pass Page", "Help",
        "PC software version doesn't support software version of the device", "Timeout Error", "CRC Error",
        "Comport Error", "", "ZUL Series Process Controller V25.00", "German", "Undefined device type",
        "device gone",
    },
    {
        "Datei", "Info", "Beenden", "Einstellungen", "Schnittstellenparameter", "Sprache", "Englisch", "Türkisch",
        "Parameter", "Einstellung Sollwert", "Einstellung Betriebsarten", "Konfiguration Anzeige",
        "Konfiguration Rampenfunktion", "Konfiguration Eingang", "PID-Parameter ", "Konfiguration IO1",
        "Konfiguration IO2", "Konfiguration O3", "Sollwert Einstellbegrenzung", "Übertragungsparameter",
        "Paßworteinstellung", "Hilfe", "Konfigurationssoftware nicht mit der Software des Gerätes kompatible",
        "Timeout-Fehler", "CRC-Fehler", "Port-Fehler", "", "ZUL-Serie Prozessregler V25.00", "Deutsch",
        "unbekannte Gerätetyp", "Gerät getrennt",
    },
};
// An array with too few rows still compiles and fills the rest with null pointers; this check
// stops the build for a language left out.
static_assert(hasEveryLanguage(MainTexts), "MainTexts: a language without its texts");
// clang-format on

QString mainText(int language, MainText::Entry entry)
{
    // For example, language 2 with MainText::Help (21) gives "Hilfe". The "&&" in some page
    // captions is Qt's way to write one visible "&" in a menu.
    return QString::fromUtf8(tableText(MainTexts, language, entry));
}

// By ProgressKind: download, upload, save, print.
// clang-format off
constexpr const char* const ProgressTexts[LanguageCount][4] = {
    {"Yazılıyor", "Okunuyor", "Kaydediliyor", "Yazdırılıyor"},
    {"Download", "Upload", "Save", "Print"},
    {"Übertragen", "Auslesen", "Speichern", "Drucken"},
};
static_assert(hasEveryLanguage(ProgressTexts), "ProgressTexts: a language without its texts");
// clang-format on

QString progressText(int language, ProgressKind kind, int done, int total)
{
    // The kind is used directly as the column, and the numbers are printed as given, without a
    // range check. Language 2, column 1, 3 of 10 gives "Auslesen 3/10".
    return QStringLiteral("%1 %2/%3")
        .arg(QString::fromUtf8(tableText(ProgressTexts, language, int(kind))))
        .arg(done)
        .arg(total);
}
