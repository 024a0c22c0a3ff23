/*
 * Holds the wording of the two module slot pages as constant tables, indexed first by language
 * (Turkish, English, German) and then by entry number. Callers reach the strings by position
 * alone, so the order of the entries is the contract and the number behind each string is only a
 * reading aid. The two item tables share one numbering, while the two caption tables agree only up
 * to entry 29. The header must be included here: its extern declarations give these constants
 * external linkage, which a namespace-scope const or constexpr would otherwise lack.
 */
#include "pages/SlotPageRules.h"

namespace SlotPageRules {

// Texts tables: the window caption, the row captions by entry, the latching
// box; items tables: the combo items by entry. Turkish, English, German.

// clang-format off
constexpr const char* const Io1PageTexts[LanguageCount][Io1TextCount] = {
    {
        "IO1 Modul Sayfası", // 0
        "92 - Çıkış fonksiyonu", // 1
        "93 - Kontrol şekli ", // 2
        "94 - Histeresis", // 3
        "95 - Histeresis Modu", // 4
        "96 - Minimum OFF Zamanı", // 5
        "97 - Lojik çıkış fonksiyonu", // 6
        "162 - Alarm Sensor Seçimi", // 7
        "98 - Alarm tipi", // 8
        "99 - Alarm histeresis", // 9
        "100 - Çıkış Tipi ", // 10
        "101 - Fonksiyon", // 11
        "102 - Retransmission Fonksiyon", // 12
        "160 - Fonksiyon", // 13
        "130 - Giriş sinyali seçimi", // 14
        "131 - Tip ve giriş skala seçimi", // 15
        "132 - Tip ve giriş skala seçimi", // 16
        "133 - Tip ve giriş skala seçimi", // 17
        "134 - Nokta seçimi", // 18
        "135 - Kullanıcı Kalibrasyonu", // 19
        "136 - 2 nokta kalib.min.skala değeri", // 20
        "137 - 2 nokta kalib.max.skala değeri", // 21
        "138 - Ölçme birimi seçimi", // 22
        "139 - Çalışma skalası min.değeri", // 23
        "140 - Çalışma skalası max.değeri", // 24
        "141 - PV offset", // 25
        "142 - Giriş sinyali filtre zamanı", // 26
        "143 - RCJ parametresi", // 27
        "144 - Uzaktan kontrol seçimi", // 28
        "Y", // 29
        "178 - Current Transformer Transfer Ratio", // 30
        "172 - Alarm Çekmede Gecikmeli", // 31
        "173 - Alarm Bırakmada Gecikmeli", // 32
        "Kilitleme", // 33
    },
    {
        "IO1 Modul Page   ", // 0
        "92 - Output function ", // 1
        "93 - Control Action", // 2
        "94 - Hysteresis", // 3
        "95 - Hysteresis Mode", // 4
        "96 - Minimum OFF Time  ", // 5
        "97 - Logic Output Function ", // 6
        "162 - Alarm Sensor Selection", // 7
        "98 - Type", // 8
        "99 - Alarm hysteresis", // 9
        "100 - Output Type", // 10
        "101 - Function ", // 11
        "102 - Retransmission Function", // 12
        "160 - Function", // 13
        "130 - Input Signal Selection", // 14
        "131 - Type and Input scale selection", // 15
        "132 - Type and Input scale selection", // 16
        "133 - Type and Input scale selection", // 17
        "134 - Point position", // 18
        "135 - User Calibration", // 19
        "136 - Two point low point value", // 20
        "137 - Two point high point value", // 21
        "138 - Unit Selection", // 22
        "139 - Lower limit of the input range", // 23
        "140 - Upper limit of the input range", // 24
        "141 - PV offset", // 25
        "142 - Time constant of input filter", // 26
        "143 - Cold Junction compensation", // 27
        "144 - Remote Selection", // 28
        "W", // 29
        "178 - Current Transformer Transfer Ratio", // 30
        "172 - Alarm On Delay Time", // 31
        "173 - Alarm Off Delay Time", // 32
        "Latching", // 33
    },
    {
        "Konfig. Ein-/Ausgang IO1", // 0
        "92 - Regelfunktion", // 1
        "93 - Regelungsart", // 2
        "94 - Hysterese", // 3
        "95 - Hystereseart", // 4
        "96 - min. AUS-Zeit", // 5
        "97 - Logikausgang", // 6
        "162 - Alarm Sensorauswahl", // 7
        "98 - Alarmtyp", // 8
        "99 - Alarm Hysterese", // 9
        "100 - Ausgangstyp", // 10
        "101 - Funktion", // 11
        "102 - Retransmission ", // 12
        "160 - Funktion", // 13
        "130 - Eingangstyp", // 14
        "131 - Fühlertyp", // 15
        "132 - Fühlertyp", // 16
        "133 - Fühlertyp", // 17
        "134 - Einstellung Dezimalpunkt", // 18
        "135 - Kalibrierung Anwender", // 19
        "136 - Zweipunktkalibrierung untere Skalenbereich", // 20
        "137 - Zweipunktkalibrierung obere Skalenbereich", // 21
        "138 - Einheit", // 22
        "139 - Skalierung, untere Skalenwert", // 23
        "140 - Skalierung, obere Skalenwert", // 24
        "141 - Prozess Offsetwert", // 25
        "142 - Eingangssignal Filterzeitkonstante", // 26
        "143 - TC Temperaturkompensation", // 27
        "144 - Einstellung Fernbedienung", // 28
        "E", // 29
        "178 - Stromwandler-Übersetzungsverhältnis", // 30
        "172 - Alarm Anzugsverzögert (s)", // 31
        "173 - Alarm Abfallverzögert", // 32
        "Haltefunktion (Alarm)", // 33
    },
};
// A language block left out of the initializer still compiles, because C++ fills the remaining
// rows with null pointers; this check turns such a gap into a build error, for instance after
// LanguageCount grows. It can run at build time only because the table is constexpr. The order
// inside a block needs care of its own: dropping one string in the middle moves each later caption
// down by one entry and leaves a null pointer in the last. A new caption therefore has to go into
// all three blocks at the same position, together with a change of Io1TextCount.
static_assert(hasEveryLanguage(Io1PageTexts), "Io1PageTexts: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const Io2PageTexts[LanguageCount][Io2TextCount] = {
    {
        "IO2 Modul Sayfası", // 0
        "103 - Çıkış fonksiyonu", // 1
        "104 - Kontrol şekli ", // 2
        "105 - Histeresis", // 3
        "106 - Histeresis Modu", // 4
        "107 - Minimum OFF Zamanı", // 5
        "108 - Lojik çıkış fonksiyonu", // 6
        "163 - Alarm Sensor Seçimi", // 7
        "109 - Alarm tipi", // 8
        "110 - Alarm histeresis", // 9
        "111 - Çıkış Tipi ", // 10
        "112 - Fonksiyon", // 11
        "113 - Retransmission Fonksiyon", // 12
        "161 - Fonksiyon", // 13
        "145 - Giriş sinyali seçimi", // 14
        "146 - Tip ve giriş skala seçimi", // 15
        "147 - Tip ve giriş skala seçimi", // 16
        "148 - Tip ve giriş skala seçimi", // 17
        "149 - Nokta seçimi", // 18
        "150 - Kullanıcı Kalibrasyonu", // 19
        "151 - 2 nokta kalib.min.skala değeri", // 20
        "152 - 2 nokta kalib.max.skala değeri", // 21
        "153 - Ölçme birimi seçimi", // 22
        "154 - Çalışma skalası min.değeri", // 23
        "155 - Çalışma skalası max.değeri", // 24
        "156 - PV offset", // 25
        "157 - Giriş sinyali filtre zamanı", // 26
        "158 - RCJ parametresi", // 27
        "159 - Uzaktan kontrol seçimi", // 28
        "Y", // 29
        "", // 30
        "179 - Current Transformer Transfer Ratio", // 31
        "174 - Alarm Çekmede Gecikmeli", // 32
        "175 - Alarm Bırakmada Gecikmeli", // 33
        "Kilitleme", // 34
    },
    {
        "IO2 Modul Page   ", // 0
        "103 - Output function ", // 1
        "104 - Control Action", // 2
        "105 - Hysteresis", // 3
        "106 - Hysteresis Mode", // 4
        "107 - Minimum OFF Time  ", // 5
        "108 - Logic Output Function ", // 6
        "163 - Alarm Sensor Selection", // 7
        "109 - Type", // 8
        "110 - Alarm hysteresis", // 9
        "111 - Output Type", // 10
        "112 - Function ", // 11
        "113 - Retransmission Function ", // 12
        "161 - Function", // 13
        "145 - Input Signal Selection", // 14
        "146 - Type and Input scale selection", // 15
        "147 - Type and Input scale selection", // 16
        "148 - Type and Input scale selection", // 17
        "149 - Point position", // 18
        "150 - User Calibration", // 19
        "151 - Two point low point value", // 20
        "152 - Two point high point value", // 21
        "153 - Unit Selection", // 22
        "154 - Lower limit of the input range", // 23
        "155 - Upper limit of the input range", // 24
        "156 - PV offset", // 25
        "157 - Time constant of input filter", // 26
        "158 - Cold Junction compensation", // 27
        "159 - Remote Selection", // 28
        "W", // 29
        "", // 30
        "179 - Current Transformer Transfer Ratio", // 31
        "174 - Alarm On Delay Time", // 32
        "175 - Alarm Off Delay Time", // 33
        "Latching", // 34
    },
    {
        "Konfig. Ein-/Ausgang IO2", // 0
        "103 - Regelfunktion ", // 1
        "104 - Regelungsart", // 2
        "105 - Hysterese", // 3
        "106 - Hystereseart", // 4
        "107 - min. AUS-Zeit  ", // 5
        "108 - Logic Output Function ", // 6
        "163 - Alarm Sensor Selection", // 7
        "109 - Type", // 8
        "110 - Alarm Hysterese", // 9
        "111 - Ausgangstyp", // 10
        "112 - Funktion ", // 11
        "113 - Retransmission", // 12
        "161 - Funktion", // 13
        "145 - Eingangstyp", // 14
        "146 - Fühlertyp", // 15
        "147 - Fühlertyp", // 16
        "148 - Fühlertyp", // 17
        "149 - Einstellung Dezimalpunkt", // 18
        "150 - Kalibrierung Anwender", // 19
        "151 - Zweipunktkalibrierung untere Skalenbereich", // 20
        "152 - Zweipunktkalibrierung obere Skalenbereich", // 21
        "153 - Einheit", // 22
        "154 - Skalierung, untere Skalenwert", // 23
        "155 - Skalierung, obere Skalenwert", // 24
        "156 - Prozess Offsetwert", // 25
        "157 - Eingangssignal Filterzeitkonstante", // 26
        "158 - TC Temperaturkompensation", // 27
        "159 - Einstellung Fernbedienung", // 28
        "E", // 29
        "", // 30
        "179 - Stromwandler-Übersetzungsverhältnis", // 31
        "174 - Alarm Anzugsverzögert (s)", // 32
        "175 - Alarm Abfallverzögert", // 33
        "Haltefunktion (Alarm)", // 34
    },
};
// Entries 0 to 29 play the same part as in the IO1 table, though the parameter number in the
// caption differs: entry 18 shows 134 there and 149 here. The empty entry 30 holds a place that
// IO1 does not have, so from there on the same caption sits one higher: the transformer ratio at
// 31 instead of 30, the alarm delays at 32 and 33 instead of 31 and 32, the latching text at 34
// instead of 33. Removing the empty string would shift those four captions, and an entry number
// past 29 can't be carried over from one slot to the other.
static_assert(hasEveryLanguage(Io2PageTexts), "Io2PageTexts: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const Io1PageItems[LanguageCount][ItemCount] = {
    {
        "Isıtma", // 0
        "Soğutma", // 1
        "Lojik Çıkış", // 2
        "Retransmission", // 3
        "Retransmission of PV", // 4
        "Retransmission of error", // 5
        "Retransmission of SV", // 6
        "Diğer", // 7
        "Yok", // 8
        "2 nokta", // 9
        "Hayır", // 10
        "Evet", // 11
        "0 - Auto <->Man", // 12
        "1 - Attn Yes <-> No", // 13
        "2 - Rssl Run <-> Off", // 14
        "3 - Rssl Run <-> Hold", // 15
        "4 - Alarm Kilitleme İptal", // 16
        "Alarm Çıkışı", // 17
        "Man/Auto", // 18
        "Sensor koptu", // 19
        "PV çalışma bandı dışında", // 20
        "Ramp Soak bitti", // 21
        "analog giriş sensorü koptu", // 22
        "2.sen PV çalışma bandı dışında", // 23
        "Proses Yüksek alarm", // 24
        "Proses Düşük alarm", // 25
        "Deviation yüksek alarm", // 26
        "Deviation Düşük alarm", // 27
        "Deviation band alarm", // 28
        "Deviation range alarm", // 29
        "CT Alarm", // 30
        "_=Birim Yok", // 31
        "0 - Proses Giriş Sensörü", // 32
        "1 - Analog Modul Sensörü", // 33
    },
    {
        "Heating", // 0
        "Cooling", // 1
        "Logic output", // 2
        "Retransmission", // 3
        "Retransmission of PV", // 4
        "Retransmission of error", // 5
        "Retransmission of SV", // 6
        "Other", // 7
        "None", // 8
        "Two point", // 9
        "No", // 10
        "Yes", // 11
        "0 - Auto <->Man", // 12
        "1 - Attn Yes <-> No", // 13
        "2 - Rssl Run <-> Off", // 14
        "3 - Rssl Run <-> Hold", // 15
        "4 - Alarm Latch Canceling", // 16
        "Alarm Output", // 17
        "Manual/Auto", // 18
        "Sensor break", // 19
        "PV out of range", // 20
        "Ramp Soak Ended", // 21
        "analog input sensor break", // 22
        "analog input PV out of range", // 23
        "Process high alarm", // 24
        "Process low alarm", // 25
        "Deviation high alarm", // 26
        "Deviation low alarm", // 27
        "Deviation band alarm", // 28
        "Deviation range alarm", // 29
        "CT Alarm", // 30
        "_=No unit", // 31
        "0 - Process Input Sensor", // 32
        "1 - Analog Modul Sensor", // 33
    },
    {
        "Heizvorgang", // 0
        "Kühlvorgang", // 1
        "Logikausgang", // 2
        "Retransmission", // 3
        "Retransmission Prozesswert PV", // 4
        "Retransmission bei Fehler", // 5
        "Retransmission Sollwert SV", // 6
        "andere", // 7
        "kein", // 8
        "Zweipunkt", // 9
        "nein", // 10
        "ja", // 11
        "0 - Auto <->Man", // 12
        "1 - Attn ja <-> nein", // 13
        "2 - Rssl Run <-> Off", // 14
        "3 - Rssl Run <-> Hold", // 15
        "4 - Alarm-Haltefunktion rücksetzen", // 16
        "Ausgang Alarm", // 17
        "Man/Auto", // 18
        "Sensorbruch", // 19
        "PV ausserhalb Bereich", // 20
        "Rampenfunktion beendet", // 21
        "Sensorbruch Analogeingang", // 22
        "PV 2. ausserhalb Bereich", // 23
        "Regelkreisalarm; EIN >ASV", // 24
        "Regelkreisalarm; EIN <ASV", // 25
        "Abweichungsalarm; EIN SV+ASV", // 26
        "Abweichungsalarm; EIN SV-ASV", // 27
        "Bandalarm ausserhalb", // 28
        "Bandalarm innerhalb", // 29
        "CT Stromwandler-Alarm", // 30
        "_=ohne Einheit", // 31
        "0- Prozess Eingangssensor", // 32
        "1- Sensoreingang Analogmodul", // 33
    },
};
// Several combo lists are runs of neighbouring entries, found by adding an offset to a first-item
// constant of the header. With LogicInputFirstItem = 12, offset 2 gives entry 14, "2 - Rssl Run
// <-> Off"; with LogicOutputFirstItem = 17, offset 5 gives entry 22, the sensor break of the
// analog input; with AlarmTypeFirstItem = 24, offset 3 gives entry 27, the deviation low alarm.
// Inserting or moving an entry therefore changes what the later offsets select, in each language,
// unless the constants move with it. The digit in front of a logic-input text is part of the
// string and has to match its offset.
static_assert(hasEveryLanguage(Io1PageItems), "Io1PageItems: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const Io2PageItems[LanguageCount][ItemCount] = {
    {
        "Isıtma", // 0
        "Soğutma", // 1
        "Lojik Çıkış", // 2
        "Retransmission", // 3
        "Retransmission PV", // 4
        "Retransmission hata", // 5
        "Retransmission SV", // 6
        "Diğer", // 7
        "Yok", // 8
        "2 nokta", // 9
        "Hayır", // 10
        "Evet", // 11
        "0 - Auto <->Man", // 12
        "1 - Attn Yes <-> No", // 13
        "2 - Rssl Run <-> Off", // 14
        "3 - Rssl Run <-> Hold", // 15
        "4 - Alarm Kilitleme İptali", // 16
        "Alarm Çıkışı", // 17
        "Man/Auto", // 18
        "Sensor koptu", // 19
        "PV çalışma bandı dışında", // 20
        "Ramp Soak bitti", // 21
        "analog giriş sensorü koptu", // 22
        "2.sen PV çalışma bandı dışında", // 23
        "Proses Yüksek alarm", // 24
        "Proses Düşük alarm", // 25
        "Deviation yüksek alarm", // 26
        "Deviation Düşük alarm", // 27
        "Deviation band alarm", // 28
        "Deviation range alarm", // 29
        "CT Alarm", // 30
        "_Birim Yok", // 31
        "0 - Proses Giriş Sensörü", // 32
        "1 - Analog Modul Sensörü", // 33
    },
    {
        "Heating", // 0
        "Cooling", // 1
        "Logic output", // 2
        "Retransmission", // 3
        "Retransmission of PV", // 4
        "Retransmission of error", // 5
        "Retransmission of SV", // 6
        "Other", // 7
        "None", // 8
        "Two point", // 9
        "No", // 10
        "Yes", // 11
        "0 - Auto <->Man", // 12
        "1 - Attn Yes <-> No", // 13
        "2 - Rssl Run <-> Off", // 14
        "3 - Rssl Run <-> Hold", // 15
        "4 - Alarm Latch Canceling", // 16
        "Alarm Output", // 17
        "Manual/Automatic", // 18
        "Sensor break", // 19
        "PV out of range", // 20
        "Ramp Soak Ended", // 21
        "analog input sensor break", // 22
        "analog input PV out of range", // 23
        "Process high alarm", // 24
        "Process low alarm", // 25
        "Deviation high alarm", // 26
        "Deviation low alarm", // 27
        "Deviation band alarm", // 28
        "Deviation range alarm", // 29
        "CT Alarm", // 30
        "_=No unit", // 31
        "0 - Process Input Sensor", // 32
        "1 - Analog Modul Sensor", // 33
    },
    {
        "Heizvorgang", // 0
        "Kühlvorgang", // 1
        "Logikausgang", // 2
        "Retransmission", // 3
        "Retransmission Prozesswert PV", // 4
        "Retransmission bei Fehler", // 5
        "Retransmission Sollwert SV", // 6
        "andere", // 7
        "kein", // 8
        "Zweipunkt", // 9
        "nein", // 10
        "ja", // 11
        "0 - Auto <->Man", // 12
        "1 - Attn ja <-> nein", // 13
        "2 - Rssl Run <-> Off", // 14
        "3 - Rssl Run <-> Hold", // 15
        "4 - Alarm-Haltefunktion rücksetzen", // 16
        "Ausgang Alarm ", // 17
        "Man/Auto", // 18
        "Sensorbruch", // 19
        "PV ausserhalb Bereich", // 20
        "Rampenfunktion beendet", // 21
        "Sensorbruch Analogeingang", // 22
        "PV 2. ausserhalb Bereich", // 23
        "Regelkreisalarm; EIN >ASV", // 24
        "Regelkreisalarm; EIN <ASV", // 25
        "Abweichungsalarm; EIN SV+ASV", // 26
        "Abweichungsalarm; EIN SV-ASV", // 27
        "Bandalarm ausserhalb", // 28
        "Bandalarm innerhalb", // 29
        "CT Stromwandler-Alarm", // 30
        "_=ohne Einheit", // 31
        "0- Prozess Eingangssensor", // 32
        "1- Sensoreingang Analogmodul", // 33
    },
};
// The first-item constants and NoUnitItem exist once for both slots, so an entry must mean the
// same here as in the IO1 items; unlike the captions, the two item tables have equal length and no
// shifted entries. Only the wording may differ: English entry 18 is "Manual/Auto" for IO1 and
// "Manual/Automatic" here. For that reason one table can't simply replace the other without
// changing what the user sees, and a new item has to be added to both tables, in all three
// languages, at the same position.
static_assert(hasEveryLanguage(Io2PageItems), "Io2PageItems: a language without its texts");
// clang-format on

const char* const SignalRangeItems[2][2] = {{"0- 0-10 V", "1- 2-10 V"}, {"0- 0-20 mA", "1- 4-20 mA"}};
// Unit symbols read the same in each language, so they need no language index and stay outside the
// items tables. The position is the unit offset: 0 gives "°C", 1 gives "°F", 2 gives "U". The
// fourth unit choice, offset 3, is a phrase that has to be translated and comes from entry
// NoUnitItem (31) of the slot's items table; indexing this array with 3 would read past its end,
// so that offset must be handled before the lookup. Thermocouple and RTD inputs, which offer two
// units, use only the first two elements.
const char* const UnitTexts[3] = {"°C", "°F", "U"};

} // namespace SlotPageRules
