#include "pages/Io3PageRules.h"

namespace Io3PageRules {

// The texts table: the window caption, the row captions by entry, the latching
// box; the items table: the combo items by entry. Turkish, English, German.

// clang-format off
constexpr const char* const Io3PageTexts[LanguageCount][TextCount] = {
    {
        "O3 Röle Sayfası", // 0
        "114 - Çıkış Fonksiyonu", // 1
        "115 - Kontrol şekli ", // 2
        "116 - Histeresis", // 3
        "117 - Histeresis Modu", // 4
        "118 - Minimum OFF zamanı", // 5
        "119 - Lojik çıkış fonksiyonu", // 6
        "164 - Alarm Sensor Seçimi", // 7
        "120 - Alarm Tipi", // 8
        "121 - Alarm histeresis", // 9
        "Y", // 10
        "176 - Alarm Çekmede Gecikmeli", // 11
        "177 - Alarm Bırakmada Gecikmeli", // 12
        "Kilitleme", // 13
    },
    {
        "O3 Relay Page  ", // 0
        "114 - Output Function  ", // 1
        "115 - Control Action", // 2
        "116 - Hysteresis", // 3
        "117 - Hysteresis Mode", // 4
        "118 - Minimum OFF time  ", // 5
        "119 - Logic output function ", // 6
        "164 - Alarm Sensor Selection", // 7
        "120 - Type      ", // 8
        "121 - Alarm hysteresis", // 9
        "W", // 10
        "176 - Alarm On Delay Time", // 11
        "177 - Alarm Off Delay Time", // 12
        "Latching", // 13
    },
    {
        "Konfig. Relaisausgang IO3", // 0
        "114 - Regelfunktion", // 1
        "115 - Regelungsart", // 2
        "116 - Hysterese", // 3
        "117 - Hystereseart", // 4
        "118 - min. AUS-Zeit  ", // 5
        "119 - Logikausgang", // 6
        "164 - Alarm Sensorauswahl", // 7
        "120 - Alarmtyp", // 8
        "121 - Alarm Hysterese", // 9
        "E", // 10
        "176 - Alarm Anzugsverzögert (s)", // 11
        "177 - Alarm Abfallverzögert", // 12
        "Haltefunktion (Alarm)", // 13
    },
};
static_assert(hasEveryLanguage(Io3PageTexts), "Io3PageTexts: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const Io3PageItems[LanguageCount][ItemCount] = {
    {
        "Alarm Çıkışı", // 0
        "Man/Auto", // 1
        "Sensor koptu", // 2
        "PV çalışma bandı dışında", // 3
        "Ramp Soak bitti", // 4
        "analog giriş sensorü koptu", // 5
        "2.sen PV çalışma bandı dışında", // 6
        "Proses Yüksek alarm", // 7
        "Proses Düşük alarm", // 8
        "Deviation yüksek alarm", // 9
        "Deviation Düşük alarm", // 10
        "Deviation band alarm", // 11
        "Deviation range alarm", // 12
        "CT Alarm", // 13
        "Isıtma", // 14
        "Soğutma", // 15
        "Lojik çıkış", // 16
        "0 - Proses Giriş Sensörü", // 17
        "1 - Analog Modul Sensörü", // 18
    },
    {
        "Alarm Output", // 0
        "Manual/Automatic", // 1
        "Sensor break", // 2
        "PV out of range", // 3
        "Ramp Soak Ended", // 4
        "analog input sensor break", // 5
        "analog input PV out of range", // 6
        "Process high alarm", // 7
        "Process low alarm", // 8
        "Deviation high alarm", // 9
        "Deviation low alarm", // 10
        "Deviation band alarm", // 11
        "Deviation range alarm", // 12
        "CT Alarm", // 13
        "Heating", // 14
        "Cooling", // 15
        "Logic output", // 16
        "0 - Process Input Sensor", // 17
        "1 - Analog Modul Sensor", // 18
    },
    {
        "Ausgang Alarm ", // 0
        "Man/Auto", // 1
        "Sensorbruch", // 2
        "PV ausserhalb Bereich", // 3
        "Rampenfunktion beendet", // 4
        "Sensorbruch Analogeingang", // 5
        "PV 2. Prozesswert ausserhalb Bereich", // 6
        "Regelkreisalarm; EIN >ASV", // 7
        "Regelkreisalarm; EIN <ASV", // 8
        "Abweichungsalarm; EIN SV+ASV", // 9
        "Abweichungsalarm; EIN SV-ASV", // 10
        "Bandalarm ausserhalb", // 11
        "Bandalarm innerhalb", // 12
        "CT Stromwandler-Alarm", // 13
        "Heizvorgang", // 14
        "Kühlvorgang", // 15
        "Logikausgang", // 16
        "0- Prozess Eingangssensor", // 17
        "1- Sensoreingang Analogmodul", // 18
    },
};
static_assert(hasEveryLanguage(Io3PageItems), "Io3PageItems: a language without its texts");
// clang-format on

} // namespace Io3PageRules
