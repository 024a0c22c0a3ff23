#include "pages/InputPageTexts.h"

namespace InputPageRules {

// [language][entry]: entry 0 the window caption, then the row captions.
// clang-format off
constexpr const char* const InputPageTexts[LanguageCount][TextCount] = {
    {
        "Proses Tipi Sayfası", // 0 form caption
        "39 - Giriş Sinyali Seçimi", // 1 ISSL
        "40 - Tip ve Giriş skala seçimi", // 2 TCSL
        "41 - Tip ve Giriş Skala seçimi", // 3 RTDS
        "42 - Tip ve Giriş Skala seçimi", // 4 UASL
        "43 - Nokta seçimi", // 5 DPNT
        "44 - Kullanıcı Kalibrasyonu", // 6 UCAL
        "45 - 2 nokta kalib.min.skala değeri", // 7 TPOL
        "46 - 2 nokta kalib.max.skala değeri", // 8 TPOH
        "47 - Çok nokta kalib.0.noktası", // 9 PO00
        "48 - Çok nokta kalib.1.noktası", // 10 PO01
        "49 - Çok nokta kalib.2.noktası", // 11 PO02
        "50 - Çok nokta kalib.3.noktası", // 12 PO03
        "51 - Çok nokta kalib.4.noktası", // 13 PO04
        "52 - Çok nokta kalib.5.noktası", // 14 PO05
        "53 - Çok nokta kalib.6.noktası", // 15 PO06
        "54 - Çok nokta kalib.7.noktası", // 16 PO07
        "55 - Çok nokta kalib.8.noktası", // 17 PO08
        "56 - Çok nokta kalib.9.noktası", // 18 PO09
        "57 - Çok nokta kalib.10.noktası", // 19 PO10
        "58 - Çok nokta kalib.11.noktası", // 20 PO11
        "59 - Çok nokta kalib.12.noktası", // 21 PO12
        "60 - Çok nokta kalib.13.noktası", // 22 PO13
        "61 - Çok nokta kalib.14.noktası", // 23 PO14
        "62 - Çok nokta kalib.15.noktası", // 24 PO15
        "63 - Çok nokta kalib.16.noktası", // 25 PO16
        "64 - Ölçme birimi seçimi", // 26 UNIT
        "65 - Çalışma skalası min.değeri", // 27 LOL
        "66 - Çalışma skalası max.değeri", // 28 UPL
        "67 - PV ofseti", // 29 PUOF
        "68 - Giriş sinyali filtre zamanı", // 30 IFLT
        "69 - RCJ parametresi", // 31 CJNC
        "Y", // 32 hidden one-letter label
        "170 - Çarpım Katsayısı", // 33 COEF
        "179 - Giriş Skalası Alt Nokta Düzeltme", // 34 LPAD
        "180 - Giriş Skalası Üst Nokta Düzeltme", // 35 UPAD
    },
    {
        "Input Type Page    ", // 0 form caption
        "39 - Input Signal Selection", // 1 ISSL
        "40 - Type and Input Scale Selection", // 2 TCSL
        "41 - Type and Input Scale Selection", // 3 RTDS
        "42 - Type and Input Scale Selection", // 4 UASL
        "43 - Point Position", // 5 DPNT
        "44 - User Calibration", // 6 UCAL
        "45 - Two Point Low Point Value", // 7 TPOL
        "46 - Two Point High Point Value", // 8 TPOH
        "47 - Multi point Disp out val 0", // 9 PO00
        "48 - Multi point Disp out val 1", // 10 PO01
        "49 - Multi point Disp out val 2", // 11 PO02
        "50 - Multi point Disp out val 3", // 12 PO03
        "51 - Multi point Disp out val 4", // 13 PO04
        "52 - Multi point Disp out val 5", // 14 PO05
        "53 - Multi point Disp out val 6", // 15 PO06
        "54 - Multi point Disp out val 7", // 16 PO07
        "55 - Multi point Disp out val 8", // 17 PO08
        "56 - Multi point Disp out val 9", // 18 PO09
        "57 - Multi point Disp out val 10", // 19 PO10
        "58 - Multi point Disp out val 11", // 20 PO11
        "59 - Multi point Disp out val 12", // 21 PO12
        "60 - Multi point Disp out val 13", // 22 PO13
        "61 - Multi point Disp out val 14", // 23 PO14
        "62 - Multi point Disp out val 15", // 24 PO15
        "63 - Multi point Disp out val 16", // 25 PO16
        "64 - Unit Selection", // 26 UNIT
        "65 - Lower limit of the input range", // 27 LOL
        "66 - Upper limit of the input range", // 28 UPL
        "67 - PV offset", // 29 PUOF
        "68 - Time constant of input filter", // 30 IFLT
        "69 - Cold Junction compensation", // 31 CJNC
        "W", // 32 hidden one-letter label
        "170 - Coefficient", // 33 COEF
        "179 - Low Point Adjustment", // 34 LPAD
        "180 - High Point Adjustment", // 35 UPAD
    },
    {
        "Konfiguration Eingang", // 0 form caption
        "39 - Eingangstyp", // 1 ISSL
        "40 - Fühlertyp", // 2 TCSL
        "41 - Fühlertyp", // 3 RTDS
        "42 - Fühlertyp", // 4 UASL
        "43 - Einstellung Dezimalpunkt", // 5 DPNT
        "44 - Kalibrierung Anwender", // 6 UCAL
        "45 - Zweipunktkalibrierung untere Skalenbereich", // 7 TPOL
        "46 - Zweipunktkalibrierung obere Skalenbereich", // 8 TPOH
        "47 - Mehrpunktkalibrierung;0.Wert", // 9 PO00
        "48 - Mehrpunktkalibrierung;1. Wert", // 10 PO01
        "49 - Mehrpunktkalibrierung;2. Wert", // 11 PO02
        "50 - Mehrpunktkalibrierung;3. Wert", // 12 PO03
        "51 - Mehrpunktkalibrierung;4. Wert", // 13 PO04
        "52 - Mehrpunktkalibrierung;5. Wert", // 14 PO05
        "53 - Mehrpunktkalibrierung;6. Wert", // 15 PO06
        "54 - Mehrpunktkalibrierung;7. Wert", // 16 PO07
        "55 - Mehrpunktkalibrierung;8. Wert", // 17 PO08
        "56 - Mehrpunktkalibrierung;9. Wert", // 18 PO09
        "57 - Mehrpunktkalibrierung;10. Wert", // 19 PO10
        "58 - Mehrpunktkalibrierung;11. Wert", // 20 PO11
        "59 - Mehrpunktkalibrierung;12. Wert", // 21 PO12
        "60 - Mehrpunktkalibrierung;13. Wert", // 22 PO13
        "61 - Mehrpunktkalibrierung;14. Wert", // 23 PO14
        "62 - Mehrpunktkalibrierung;15. Wert", // 24 PO15
        "63 - Mehrpunktkalibrierung;16. Wert", // 25 PO16
        "64 - Einheit", // 26 UNIT
        "65 - Skalierung, untere Skalenwert", // 27 LOL
        "66 - Skalierung, obere Skalenwert", // 28 UPL
        "67 - Prozess Offsetwert", // 29 PUOF
        "68 - Eingangssignal Filterzeitkonstante", // 30 IFLT
        "69 - TC Temperaturkompensation", // 31 CJNC
        "E", // 32 hidden one-letter label
        "170 - Koeffizient", // 33 COEF
        "179 - Der untere Einstellungswert der Inputskala", // 34 LPAD
        "180 - Der obere Einstellungswert der Inputskala", // 35 UPAD
    },
};
static_assert(hasEveryLanguage(InputPageTexts), "InputPageTexts: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const InputPageItems[LanguageCount][ItemCount] = {
    {
        "_Birim Yok", // 0 UNIT no-unit item (linear signal)
        "Diğer", // 1 ISSL item 2
        "Yok", // 2 UCAL item 0
        "2 nokta", // 3 UCAL item 1
        "Çok nokta", // 4 UCAL item 2
        "Hayır", // 5 CJNC item 0
        "Evet", // 6 CJNC item 1
        "TC", // 7 ISSL item 0
        "RTD", // 8 ISSL item 1
    },
    {
        "_=No unit", // 0 UNIT no-unit item (linear signal)
        "Other", // 1 ISSL item 2
        "None", // 2 UCAL item 0
        "Two point", // 3 UCAL item 1
        "Multi point", // 4 UCAL item 2
        "No", // 5 CJNC item 0
        "Yes", // 6 CJNC item 1
        "TC", // 7 ISSL item 0
        "RTD", // 8 ISSL item 1
    },
    {
        "_=ohne Einheit", // 0 UNIT no-unit item (linear signal)
        "andere", // 1 ISSL item 2
        "kein", // 2 UCAL item 0
        "Zweipunkt", // 3 UCAL item 1
        "Mehrpunkt", // 4 UCAL item 2
        "nein", // 5 CJNC item 0
        "ja", // 6 CJNC item 1
        "Thermoelem.", // 7 ISSL item 0
        "PT100", // 8 ISSL item 1
    },
};
static_assert(hasEveryLanguage(InputPageItems), "InputPageItems: a language without its texts");
// clang-format on

} // namespace InputPageRules
