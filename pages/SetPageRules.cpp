#include "pages/SetPageRules.h"

#include "paramset/ParameterList.h"

#include "rules/AlarmRule.h"
#include "rules/ControllerState.h"
#include "rules/Registers.h"

namespace SetPageRules {

// clang-format off
constexpr const char* const SetPageTexts[LanguageCount][TextCount] = {
    {
        "Set Sayfası", "1 - Proses Set Değeri", "2 - Alarm1 Set Değeri", "3 - Alarm2 Set Değeri",
        "4 - Alarm3 Set Değeri", "Run Sayfası", "5 - Tuning Tipi", "6 - Otomatik tuning",
        "7 - Kontrol çıkışı için El/Oto seçimi", "8 - Ramp-Soak Seçimi", "9 - Darbesiz geçiş",
        "Display Sayfası", "10 - Üst Gösterge", "11 - Alt Gösterge", "Ramp&&Soak Syf",
        "12 - Başlangıç rampa zamanı", "13 - Ramp-Soak Toleransı", "14 - Ramp-Soak Tipi",
        "15 - 1.hedef SV", "16 - 1.rampa segment zamanı", "17 - 1.bekleme segment zamanı",
        "18 - 2.hedef SV", "19 - 2.rampa segment zamanı", "20 - 2.bekleme segment zamanı",
        "21 - 3.hedef SV", "22 - 3.rampa segment zamanı", "23 - 3.bekleme segment zamanı",
        "24 - 4.hedef SV", "25 - 4.rampa segment zamanı", "26 - 4.bekleme segment zamanı",
        "27 - 5.hedef SV", "28 - 5.rampa segment zamanı", "29 - 5.bekleme segment zamanı",
        "30 - 6.hedef SV", "31 - 6.rampa segment zamanı", "32 - 6.bekleme segment zamanı",
        "33 - 7.hedef SV", "34 - 7.rampa segment zamanı", "35 - 7.bekleme segment zamanı",
        "36 - 8.hedef SV", "37 - 8.rampa segment zamanı", "38 - 8.bekleme segment zamanı",
        "Y", "167 - Motorlu Vana Kontrolü", "171 - Alarm Kilitleme İptali",
    },
    {
        "Set Page", "1 - Process Set Value ", "2 - Alarm1 Set Value ", "3 - Alarm2 Set Value ",
        "4 - Alarm3 Set Value", "Run Page", "5 - Tuning Type", "6 - Auto tuning",
        "7 - Man/Auto sel. for control output", "8 - Ramp-Soak Selection", "9 - Bumpless transfer",
        "Display Page   ", "10 - Top Display", "11 - Bottom Display", "Ramp&&Soak Page",
        "12 - Start Ramp Time", "13 - Ramp-Soak Tolerance", "14 - Ramp-Soak Type",
        "15 - 1.target SV", "16 - 1.ramp segment time", "17 - 1.soak segment time",
        "18 - 2.target SV", "19 - 2.ramp segment time", "20 - 2.soak segment time",
        "21 - 3.target SV", "22 - 3.ramp segment time", "23 - 3.soak segment time",
        "24 - 4.target SV", "25 - 4.ramp segment time", "26 - 4.soak segment time",
        "27 - 5.target SV", "28 - 5.ramp segment time", "29 - 5.soak segment time",
        "30 - 6.target SV", "31 - 6.ramp segment time", "32 - 6.soak segment time",
        "33 - 7.target SV", "34 - 7.ramp segment time", "35 - 7.soak segment time",
        "36 - 8.target SV", "37 - 8.ramp segment time", "38 - 8.soak segment time",
        "W", "167 - Motorized Valve Control Type", "171 - Alarm Latch Canceling",
    },
    {
        "Einstellung Sollwert", "1- Prozess Sollwert", "2 - Alarm1 Sollwert", "3 - Alarm2 Sollwert",
        "4 - Alarm3 Sollwert", "Einstellung Betriebsarten", "5 - Optimierungsart", "6 - Selbstoptimierung",
        "7 - Hand/Automatik für Regelausgang", "8 - Auswahl Rampenfunktion", "9 - Stoßfreie Umschaltung",
        "Konfiguration Anzeige", "10 - Obere Anzeige", "11 - Untere Anzeige", "Konfiguration Rampenfunktion",
        "12 - Rampenstart (0..99h)", "13 - Rampentoleranz", "14 - Rampenart",
        "15 - 1. Zielsollwert", "16 - 1. Rampenzeit", "17 - 1. Haltezeit",
        "18 - 2. Zielsollwert", "19 - 2. Rampenzeit", "20 - 2. Haltezeit",
        "21 - 3. Zielsollwert", "22 - 3. Rampenzeit", "23 - 3. Haltezeit",
        "24 - 4. Zielsollwert", "25 - 4. Rampenzeit", "26 - 4. Haltezeit",
        "27 - 5. Zielsollwert", "28 - 5. Rampenzeit", "29 - 5. Haltezeit",
        "30 - 6. Zielsollwert", "31 - 6. Rampenzeit", "32 - 6. Haltezeit",
        "33 - 7. Zielsollwert", "34 - 7. Rampenzeit", "35 - 7. Haltezeit",
        "36 - 8. Zielsollwert", "37 - 8. Rampenzeit", "38 - 8. Haltezeit",
        "E", "167 - Motorventilsteuerung", "171 - Einstellung Alarm-Haltefunktion",
    },
};
static_assert(hasEveryLanguage(SetPageTexts), "SetPageTexts: a language without its texts");
// clang-format on

// clang-format off
constexpr const char* const SetPageItems[LanguageCount][ItemCount] = {
    {"Yanlış dosya", "0 - Lokal SV", "1 - Güç(%)", "2 - Ramp-Soak", "3 - 2.sensor girişi", "4 - CT Isıtıcı Akımı",
     "Yok", "Hayır", "Evet", "Isıtma", "Soğutma", "Off", "Run", "Hold"},
    {"Wrong File", "0 - Local SV", "1 - Power(%)", "2 - Ramp-Soak", "3 - 2nd sensor input", "4 - CT Module Current",
     "No", "No", "Yes", "Heat", "Cool", "Off", "Run", "Hold"},
    {"Falsche Datei", "0 - Sollwert SV", "1 - Leistung(%)", "2 - Rampenfunktion", "3 - 2. Sensoreingang",
     "4 - CT Wandler-Strom", "Nein", "Nein", "Ja", "Heizfunktion", "Kühlfunktion", "Aus", "Ein", "Halten"},
};
static_assert(hasEveryLanguage(SetPageItems), "SetPageItems: a language without its texts");
// clang-format on

constexpr const char* const SetPageTdspItems[LanguageCount] = {"2 - 2.sensor girişi", "2 - 2nd sensor input",
                                                               "2 - Eingang 2. Sensor"};
static_assert(hasEveryLanguage(SetPageTdspItems), "SetPageTdspItems: a language without its texts");

// The table builds the TDSP row from these as fixed texts, so the row starts with the same items
// in each language. The position is the value: SV-PV stands at index 1.
const char* const TdspFormItems[3] = {"0 - PV", "1 - (SV-PV)", "2 - 2th sensor input"};
// These two items need no second sensor. Their indices 0 and 1 are the range that tdspIndex
// accepts without one.
const char* const TdspItems[2] = {"0 - PV", "1 - SV-PV"};

namespace {

// Typed numbers and times share this width; the choice rows use one of the two wider values, and
// the long display item texts take the widest.
constexpr int EditWidth = 64;
constexpr int ShortComboWidth = 96;
constexpr int DisplayComboWidth = 168;

// Shorthands that keep one row to a line.
constexpr auto Time = RowValue::Time;
// Rows with a plain number, such as PSEt, name no value kind and keep the default of RowSpec.
constexpr auto Choice = RowValue::Choice;
constexpr auto Pv = RowDecimals::Pv;
// Used by the three alarm rows, whose decimals depend on the input that the alarm measures and so
// cannot simply follow the process value.
constexpr auto ByPage = RowDecimals::Page;
constexpr auto Shown = WriteGuard::WhenShown;
// Asked for by the alarm rows only, so that an alarm row without text is not sent. The other rows
// go by visibility, except LTCC, which has no condition here and is left out by writeOrder
// instead.
constexpr auto Filled = WriteGuard::WhenShownAndFilled;
// Given to the rows with typed values; choice rows need no key filter.
constexpr auto Comma = KeyFilter::Comma;
// Entries 6 and 7 read alike in English and German but differ in Turkish (Yok and Hayır), so a row
// must use the one that fits its meaning.
constexpr ItemRef None{.entry = 6}, No{.entry = 7}, Yes{.entry = 8};
// An item with one text for all languages. Rows made of fixed items alone, such as AUTO, leave
// languageItems unset; a mixed row such as TUNN sets it for the sake of its translated item.
constexpr ItemRef fixed(const char* text)
{
    return {.text = text};
}
// An item named by its index in SetPageItems, so that its text can follow the language. RSSL uses
// 11, 12 and 13, which are Off, Run and Hold in English. Inserting a text into SetPageItems shifts
// these numbers and also those in bdspItemEntries.
constexpr ItemRef entry(int e)
{
    return {.entry = e};
}

// The page's rows in table order (the Row enum); group is the tab.
// clang-format off
const std::vector<RowSpec> Table = {
    {.key = "PSEt", .reg = Holding::PSEt, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 1, .group = SetTab},
    {.key = "ALr1", .reg = Holding::ALr1, .width = EditWidth, .maxLength = 6, .decimalsFrom = ByPage, .guard = Filled, .filter = Comma, .textEntry = 2, .group = SetTab},
    {.key = "ALr2", .reg = Holding::ALr2, .width = EditWidth, .maxLength = 6, .decimalsFrom = ByPage, .guard = Filled, .filter = Comma, .textEntry = 3, .group = SetTab},
    {.key = "ALr3", .reg = Holding::ALr3, .width = EditWidth, .maxLength = 6, .decimalsFrom = ByPage, .guard = Filled, .filter = Comma, .textEntry = 4, .group = SetTab},
    {.key = "TUNN", .reg = Holding::TUNN, .value = Choice, .width = ShortComboWidth, .guard = Shown, .textEntry = 6, .group = RunTab, .items = {None, fixed("Atun"), fixed("Stun"), fixed("At.St")}, .languageItems = true, .clamp = {.lo = 0, .hi = 3, .fallback = 3}},
    {.key = "ATTN", .reg = Holding::ATTN, .value = Choice, .width = ShortComboWidth, .guard = Shown, .textEntry = 7, .group = RunTab, .items = {No, Yes}, .languageItems = true, .clamp = {.lo = 0, .hi = 1, .fallback = 1}},
    {.key = "AUTO", .reg = Holding::AUTO, .value = Choice, .width = ShortComboWidth, .guard = Shown, .textEntry = 8, .group = RunTab, .items = {fixed("Auto "), fixed("Man")}, .clamp = {.lo = 0, .hi = 1, .fallback = 1}},
    {.key = "RSSL", .reg = Holding::RSSL, .value = Choice, .width = ShortComboWidth, .guard = Shown, .textEntry = 9, .group = RunTab, .items = {entry(11), entry(12), entry(13)}, .languageItems = true, .clamp = {.lo = 0, .hi = 2, .fallback = 2}},
    {.key = "BPLT", .reg = Holding::BPLT, .value = Choice, .width = ShortComboWidth, .guard = Shown, .textEntry = 10, .group = RunTab, .items = {No, Yes}, .languageItems = true, .clamp = {.lo = 0, .hi = 1, .fallback = 1}},
    {.key = "ULSL", .reg = Holding::ULSL, .value = Choice, .width = ShortComboWidth, .guard = Shown, .textEntry = 43, .group = RunTab, .items = {None, entry(9), entry(10)}, .languageItems = true, .clamp = {.lo = 0, .hi = 2, .fallback = 0}},
    {.key = "LTCC", .reg = Holding::LTCC, .value = Choice, .width = ShortComboWidth, .guard = WriteGuard::Always, .textEntry = 44, .group = RunTab, .items = {No, Yes}, .languageItems = true, .clamp = {.lo = 0, .hi = 1, .fallback = 0}},
    {.key = "TDSP", .reg = Holding::TDSP, .value = Choice, .width = DisplayComboWidth, .guard = Shown, .textEntry = 12, .group = DisplayTab, .items = {fixed(TdspFormItems[0]), fixed(TdspFormItems[1]), fixed(TdspFormItems[2])}},
    {.key = "BDSP", .reg = Holding::BDSP, .value = Choice, .width = DisplayComboWidth, .guard = Shown, .textEntry = 13, .group = DisplayTab, .items = {entry(1), entry(2), entry(3)}, .languageItems = true},
    {.key = "STRA", .reg = Holding::STRA, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 15, .group = RampTab},
    {.key = "RSTO", .reg = Holding::RSTO, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 16, .group = RampTab},
    {.key = "RSTY", .reg = Holding::RSTY, .value = Choice, .width = ShortComboWidth, .guard = Shown, .textEntry = 17, .group = RampTab, .items = {fixed("0 - 1-4"), fixed("1 - 5-8"), fixed("2 - 1-8")}, .clamp = {.lo = 0, .hi = 2, .fallback = 2}},
    {.key = "PU-1", .reg = Holding::PU_1 + 0, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 18, .group = RampTab},
    {.key = "TR-1", .reg = Holding::PU_1 + 1, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 19, .group = RampTab},
    {.key = "TS-1", .reg = Holding::PU_1 + 2, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 20, .group = RampTab},
    {.key = "PU-2", .reg = Holding::PU_1 + 3, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 21, .group = RampTab},
    {.key = "TR-2", .reg = Holding::PU_1 + 4, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 22, .group = RampTab},
    {.key = "TS-2", .reg = Holding::PU_1 + 5, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 23, .group = RampTab},
    {.key = "PU-3", .reg = Holding::PU_1 + 6, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 24, .group = RampTab},
    {.key = "TR-3", .reg = Holding::PU_1 + 7, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 25, .group = RampTab},
    {.key = "TS-3", .reg = Holding::PU_1 + 8, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 26, .group = RampTab},
    {.key = "PU-4", .reg = Holding::PU_1 + 9, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 27, .group = RampTab},
    {.key = "TR-4", .reg = Holding::PU_1 + 10, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 28, .group = RampTab},
    {.key = "TS-4", .reg = Holding::PU_1 + 11, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 29, .group = RampTab},
    {.key = "PU-5", .reg = Holding::PU_1 + 12, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 30, .group = RampTab},
    {.key = "TR-5", .reg = Holding::PU_1 + 13, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 31, .group = RampTab},
    {.key = "TS-5", .reg = Holding::PU_1 + 14, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 32, .group = RampTab},
    {.key = "PU-6", .reg = Holding::PU_1 + 15, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 33, .group = RampTab},
    {.key = "TR-6", .reg = Holding::PU_1 + 16, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 34, .group = RampTab},
    {.key = "TS-6", .reg = Holding::PU_1 + 17, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 35, .group = RampTab},
    {.key = "PU-7", .reg = Holding::PU_1 + 18, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 36, .group = RampTab},
    {.key = "TR-7", .reg = Holding::PU_1 + 19, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 37, .group = RampTab},
    {.key = "TS-7", .reg = Holding::PU_1 + 20, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 38, .group = RampTab},
    {.key = "PU-8", .reg = Holding::PU_1 + 21, .width = EditWidth, .maxLength = 6, .decimalsFrom = Pv, .guard = Shown, .filter = Comma, .textEntry = 39, .group = RampTab},
    {.key = "TR-8", .reg = Holding::PU_1 + 22, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 40, .group = RampTab},
    {.key = "TS-8", .reg = Holding::PU_1 + 23, .value = Time, .width = EditWidth, .maxLength = 5, .guard = Shown, .filter = Comma, .textEntry = 41, .group = RampTab},
};
// clang-format on

} // namespace

// Gives out the one shared table by reference. Index it with a Row: TDSP is 11, after four set
// rows and seven run rows, and segmentRow(2, 1) is 16 + 3 + 1 = 20, the TR-2 entry. A row added to
// the enum needs its table entry at the same position, or the later rows get each other's
// registers. The table is filled during static initialisation, so static objects in other source
// files must not depend on it.
const std::vector<RowSpec>& rows()
{
    return Table;
}

// Combines the two function settings of the output with the module in the matching slot. With
// function 2 and logic function 0, alarm 0 appears if IO1 holds a switching module; with logic
// function 1 it stays hidden whatever the module is.
bool alarmShown(int alarm, int moduleIO1, int moduleIO2, int function, int logicFunction)
{
    const bool alarmOutput = function == 2 && logicFunction == 0;
    switch (alarm) {
    case 0: return ModuleCode::isSwitching(moduleIO1) && alarmOutput;
    case 1: return ModuleCode::isSwitching(moduleIO2) && alarmOutput;
    // Alarm 2 arrives here, and so would any other index, without a look at the module codes.
    default: return alarmOutput; // output 3 is a fixed relay
    }
}

std::array<bool, 3> alarmRowsShown(int moduleIO1, int moduleIO2, const std::array<AlarmOutput, 3>& outputs)
{
    std::array<bool, 3> shown{};
    for (int k = 0; k < 3; ++k)
        shown[std::size_t(k)] = alarmShown(k, moduleIO1, moduleIO2, outputs[std::size_t(k)].function,
                                           outputs[std::size_t(k)].logicFunction);
    return shown;
}

std::array<AlarmOutput, 3> listAlarmOutputs(const QStringList& lines, const std::array<AlarmOutput, 3>& otherwise)
{
    auto listed = [&](const char* key, int output, int known) {
        return listInteger(listValue(lines, QString::fromLatin1(key) + QString::number(output + 1))).value_or(known);
    };
    std::array<AlarmOutput, 3> outputs;
    for (int k = 0; k < 3; ++k) {
        const AlarmOutput& known = otherwise[std::size_t(k)];
        outputs[std::size_t(k)] = {.function = listed("OUT", k, known.function),
                                   .logicFunction = listed("LOU", k, known.logicFunction)};
    }
    return outputs;
}

// Answers only whether an analog input module is fitted where this alarm could measure it. Whether
// the alarm is set to use it is a separate question, answered by alarmMeasuresModule. The codes
// must be passed in the order IO1, IO2.
bool alarmModuleTest(int alarm, int moduleIO1, int moduleIO2)
{
    return AlarmRule::slotHolds(alarm, {moduleIO1, moduleIO2}, ModuleCode::AnalogInput);
}

// The sensor selection counts only while the output works as an alarm: 2, 0, 1 gives true, but 2,
// 3, 1 gives false although the selection is the same. The module codes are not looked at, so the
// result does not say that a module is present.
bool alarmMeasuresModule(int function, int logicFunction, int sensorSelection)
{
    return function == 2 && logicFunction == 0 && sensorSelection == 1;
}

// Walks the alarms once and keeps a running top. With firstTop 100, heights of 22 and the second
// alarm hidden, the tops are 100, none and 122, so the third row closes up to the first without a
// gap.
std::array<std::optional<int>, 3> alarmTops(int firstTop, const std::array<bool, 3>& shown,
                                            const std::array<int, 3>& heights)
{
    // The entries start empty, and an entry that stays empty tells the caller that its row is
    // hidden.
    std::array<std::optional<int>, 3> tops;
    int top = firstTop;
    for (std::size_t k = 0; k < 3; ++k)
        if (shown[k]) {
            tops[k] = top;
            // Only a shown row moves the running top on, and by its own height, so rows of
            // different heights still do not overlap.
            top += heights[k];
        }
    return tops;
}

// Either slot will do. The result is the secondSensor flag that the tdsp and bdsp functions take.
bool hasSecondSensor(int moduleIO1, int moduleIO2)
{
    return moduleIO1 == ModuleCode::AnalogInput || moduleIO2 == ModuleCode::AnalogInput;
}

// Below the version gate a current transformer module in either slot is ignored, so the CT item is
// not offered.
bool hasCtModule(bool versionGated, int moduleIO1, int moduleIO2)
{
    return versionGated && (moduleIO1 == ModuleCode::CurrentTransformer || moduleIO2 == ModuleCode::CurrentTransformer);
}

// Values outside the accepted range fall back to 1, the SV-PV item, not to 0. Without a second
// sensor a stored 2 therefore becomes 1, as does a negative value.
int tdspIndex(int value, bool secondSensor)
{
    const int last = secondSensor ? 3 : 1;
    return value < 0 || value > last ? 1 : value;
}

// The position in the result is the list index, so the order matters. With both modules the
// entries are 1, 2, 3, 4, 5; with the CT module alone they are 1, 2, 3, 5, which puts the CT item
// at index 3.
std::vector<int> bdspItemEntries(bool secondSensor, bool ctModule)
{
    std::vector<int> entries{1, 2, 3};
    if (secondSensor)
        entries.push_back(4);
    if (ctModule)
        entries.push_back(5);
    return entries;
}

int bdspIndex(int code, bool secondSensor)
{
    if (code == 3 && !secondSensor)
        return -1; // no second-sensor item
    if (code == 4 && !secondSensor)
        return 3;
    return code < 0 || code > 4 ? 0 : code;
}

// The way back from the list to the register. With the CT module alone, index 3 is written as 4;
// with both modules index 3 stays 3 and means the second sensor. The flags must be those the list
// was built with, or the wrong display code is written.
int bdspCode(int index, bool secondSensor, bool ctModule)
{
    return index == 3 && ctModule && !secondSensor ? 4 : index;
}

int bdspListIndex(int code, bool secondSensor, bool ctModule)
{
    if (code == 3 && !secondSensor)
        return -1; // no second-sensor item
    return code == 4 && ctModule && !secondSensor ? 3 : code;
}

// Filters the table without reordering it, so rows go out in enum order. SetTab gives PSEt, ALr1,
// ALr2 and ALr3; RunTab gives seven rows with the version gate and six without. The order does not
// depend on which rows are shown; that is left to the guard of each row.
std::vector<Row> writeOrder(std::optional<Tab> tab, bool versionGated)
{
    std::vector<Row> order;
    const std::vector<RowSpec>& table = rows();
    // The loop ends at RowCount, and the table is indexed without a bounds check, so the table
    // must have an entry for each enum value.
    for (int i = 0; i < RowCount; ++i) {
        // An empty tab means the whole page, so no row is dropped for its group.
        if (tab && table[std::size_t(i)].group != *tab)
            continue;
        // The guard of LTCC is Always, so this test is what keeps the register from being written
        // on devices outside the version range.
        if (i == LTCC && !versionGated)
            continue;
        order.push_back(Row(i));
    }
    return order;
}

} // namespace SetPageRules
