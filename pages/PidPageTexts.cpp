/*
 * Supplies the PID page's window caption and row captions as one constant table, picked by
 * language and then by entry. The rows' textEntry numbers index it, so the position of a string
 * decides which row it labels, and a string added or dropped in one language shifts the later
 * captions there. The number printed in a caption is one above the register it stands for: entry 1
 * is register 69 and reads 70, entry 22 is register 90 and reads 91. The page decodes a string
 * from UTF-8 when it fetches it.
 */
#include "pages/PidPageTexts.h"

namespace PidPageRules {

// Entry 0 the window caption, 1..22 the rows in register order.
// clang-format off
constexpr const char* const PidPageTexts[LanguageCount][TextCount] = {
    {
        "PID Parametre Sayfası", // window
        "70 - Isıtma için oransal band",
        "71 - Isıtma için integral süresi",
        "72 - Isıtma için derivativ süresi",
        "73 - Kontrol çıkışı cycle zamanı(ısıtma)",
        "74 - Düşük Çıkış Limiti(ısıtma)",
        "75 - Yüksek Çıkış Limiti(ısıtma)",
        "76 - Minimum Çıkış Zamanı(ısıtma)",
        "77 - Soğutma için oransal band katsayısı",
        "78 - Soğutma için oransal band",
        "79 - Soğutma için integral süresi",
        "80 - Soğutma için derivativ süresi",
        "81 - Kontrol çıkışı cycle zamanı(soğutma)",
        "82 - Düşük çıkış limiti(soğutma)",
        "83 - Yüksek çıkış limiti(soğutma)",
        "84 - Minimum çıkış zamanı(soğutma)",
        "85 - Anti-reset windup",
        "86 - SV için offset değeri",
        "87 - PID çıkış offset değeri",
        "88 - PID çıkışı SET değeri offseti",
        "89 - Ölçme değeri stabilizasyon değeri",
        "90 - Proportional band kaydırma",
        "91 - Sensor arızasında çıkış set değeri",
        "", // not used
    },
    {
        "PID Parameters Page", // window
        "70 - Proportional band for heating",
        "71 - Integral time for heating",
        "72 - Derivative Time for heating",
        "73 - Cycle Time of control output(heating)",
        "74 - Low Output Limit(heating)",
        "75 - High Output Limit(heating)",
        "76 - Output minimum on Time(heating)",
        "77 - Cooling side proportional band coeff.",
        "78 - Proportional band for cooling",
        "79 - Integral Time for cooling",
        "80 - Derivative time for cooling",
        "81 - Cycle time for control output(cooling)",
        "82 - Low Output Limit(cooling)",
        "83 - High Output Limit(cooling)",
        "84 - Output minimum on Time(cooling)",
        "85 - Anti-reset windup",
        "86 - SV offset value",
        "87 - PID output offset",
        "88 - PID output offset with set point",
        "89 - Measured value stable range",
        "90 - Proportional band shift",
        "91 - Output setting when sensor break",
        "", // not used
    },
    {
        "PID-Parameter ", // window
        "70 - Proportionalband Heizvorgang",
        "71 - Integralzeit Heizvorgang",
        "72 - Differentialzeit Heizvorgang",
        "73 - Zykluszeit Heizvorgang",
        "74 - min. Ausgangsimpulsdauer % (Heizvorgang)",
        "75 - max. Ausgangsimpulsdauer % (Heizvorgang)",
        "76 - Vorgabe min. Ausgangs-schaltdauer Heizvorgang",
        "77 - Koeffizient für Proportionalband-Kühlvorgang",
        "78 - Proportionalband Kühlvorgang",
        "79 - Integralzeit Kühlvorgang",
        "80 - Differentialzeit Kühlvorgang",
        "81 - Zykluszeit Kühlvorgang",
        "82 - min. Ausgangsimpulsdauer % (Kühlvorgang)",
        "83 - max. Ausgangsimpulsdauer % (Kühlvorgang)",
        "84 - Vorgabe min. Ausgangs-schaltdauer Kühlvorgang",
        "85 - Anti-Reset Windup(Neuberechnung Integralzeit)",
        "86 - Offset Sollwert ",
        "87 - PID-Offsetwert Ausgang",
        "88 - PID-Offset-Sollwert SV in %",
        "89 - Messwertstabilisation",
        "90 - Verschiebung Proportionalbandbereich",
        "91 - Sollwert Ausgang bei Fühlerbruch",
        "", // not used
    },
};
// A block left out of the table would compile without this check, since C++ fills the missing
// array elements with null pointers: with LanguageCount raised to 4 and three blocks given, each
// entry of language 3 would be null. The table is constexpr so that its contents can be tested
// here, at compile time. An unused entry still takes an empty string, as the last one does:
// entries 0 to 22 are in use and TextCount is 24.
static_assert(hasEveryLanguage(PidPageTexts), "PidPageTexts: a language without its texts");
// clang-format on

} // namespace PidPageRules
