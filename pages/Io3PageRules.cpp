#include "pages/Io3PageRules.h"

#include "rules/ControllerState.h"

namespace Io3PageRules {

// The window caption, the row captions by entry and the latching box; the
// combo items by entry. Turkish, English, German.

const char* const Io3PageTexts[3][TextCount] = {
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

const char* const Io3PageItems[3][ItemCount] = {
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

namespace {

using namespace SwitchingOutput;
using enum RowDecimals;

const std::vector<ItemRef> OutItems = {{.entry = 14}, {.entry = 15}, {.entry = 16}};
const std::vector<ItemRef> AlsItems = {{.entry = 17}, {.entry = 18}};

// The latching box beside the off delay's write button.
constexpr int LatchLeft = 480;
constexpr int LatchWidth = 150;

// LOU3 and ALT3 are built at read time. Members a row leaves out keep their
// defaults (GCC 12 warns of them all the same).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
const std::vector<RowSpec> Rows = {
    {.key = "OUT3", .reg = Holding::OUT3, .value = RowValue::Choice, .width = ShortComboWidth, .textEntry = 1, .items = OutItems, .languageItems = true, .clamp = OutClamp},
    {.key = "CON3", .reg = Holding::CON3, .value = RowValue::Choice, .width = ShortComboWidth, .textEntry = 2, .items = ConItems, .clamp = ConClamp},
    {.key = "HYS3", .reg = Holding::HYS3, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Pv, .alwaysFormat = true, .filter = KeyFilter::Comma, .textEntry = 3},
    {.key = "HYN3", .reg = Holding::HYN3, .value = RowValue::Choice, .width = ShortComboWidth, .textEntry = 4, .items = HynItems, .clamp = HynClamp},
    {.key = "TM3",  .reg = Holding::TM3,  .width = EditWidth, .maxLength = ValueLength, .decimals = 1, .filter = KeyFilter::Comma, .textEntry = 5},
    {.key = "LOU3", .reg = Holding::LOU3, .value = RowValue::Choice, .width = ComboWidth, .textEntry = 6},
    {.key = "ALS3", .reg = Holding::ALS3, .value = RowValue::Choice, .width = ComboWidth, .textEntry = 7, .items = AlsItems, .languageItems = true, .clamp = AlsClamp},
    {.key = "ALT3", .reg = Holding::ALT3, .value = RowValue::Choice, .width = ComboWidth, .textEntry = 8},
    {.key = "ALH3", .reg = Holding::ALH3, .width = EditWidth, .maxLength = ValueLength, .decimalsFrom = Page, .alwaysFormat = true, .filter = KeyFilter::Comma, .textEntry = 9},
    {.key = "AON3", .reg = Holding::AON3, .width = EditWidth, .maxLength = DelayLength, .textEntry = 11},
    {.key = "AOF3", .reg = Holding::AOF3, .width = EditWidth, .maxLength = DelayLength, .textEntry = 12, .companion = {.name = "LATCH3", .left = LatchLeft, .width = LatchWidth}},
};
// clang-format on
#pragma GCC diagnostic pop

} // namespace

const std::vector<RowSpec>& rows()
{
    return Rows;
}

Modules modulesOf(int moduleIO1, int moduleIO2)
{
    return {
        .analogInput = moduleIO1 == ModuleCode::AnalogInput || moduleIO2 == ModuleCode::AnalogInput,
        .ctModule = moduleIO1 == ModuleCode::CurrentTransformer || moduleIO2 == ModuleCode::CurrentTransformer,
    };
}

int alarmHysteresisDecimals(int sensorIndex, const Modules& modules, int pvDecimals, int moduleDecimals)
{
    return sensorIndex == 1 && modules.analogInput ? moduleDecimals : pvDecimals;
}

Layout outputLayout(int function, int control, int logicFunction)
{
    return SwitchingOutput::outputLayout(function, control, logicFunction, OtherControl::OnOff);
}

Layout controlChanged(int function, int control)
{
    return SwitchingOutput::controlChanged(function, control, OtherControl::OnOff);
}

std::vector<Row> writeOrder(bool versionGated)
{
    std::vector<Row> order = {OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH};
    if (versionGated)
        order.insert(order.end(), {AON, AOF});
    return order;
}

std::vector<Row> loadOrder()
{
    return {OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF};
}

} // namespace Io3PageRules
