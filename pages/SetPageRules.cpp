#include "pages/SetPageRules.h"

#include "rules/ControllerState.h"
#include "rules/Registers.h"

namespace SetPageRules {

const char* const SetPageTexts[3][TextCount] = {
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

const char* const SetPageItems[3][ItemCount] = {
    {"Yanlış dosya", "0 - Lokal SV", "1 - Güç(%)", "2 - Ramp-Soak", "3 - 2.sensor girişi", "4 - CT Isıtıcı Akımı",
     "Yok", "Hayır", "Evet", "Isıtma", "Soğutma", "Off", "Run", "Hold"},
    {"Wrong File", "0 - Local SV", "1 - Power(%)", "2 - Ramp-Soak", "3 - 2nd sensor input", "4 - CT Module Current",
     "No", "No", "Yes", "Heat", "Cool", "Off", "Run", "Hold"},
    {"Falsche Datei", "0 - Sollwert SV", "1 - Leistung(%)", "2 - Rampenfunktion", "3 - 2. Sensoreingang",
     "4 - CT Wandler-Strom", "Nein", "Nein", "Ja", "Heizfunktion", "Kühlfunktion", "Aus", "Ein", "Halten"},
};

const char* const SetPageTdspItems[3] = {"2 - 2.sensor girişi", "2 - 2nd sensor input", "2 - Eingang 2. Sensor"};

const char* const OperatorHeaders[3] = {"Operatör Parametreleri", "Operator Parameters", "Bedienpersonal"};
const char* const TechnicianHeaders[3] = {"Teknisyen Parametreleri", "Technician Parameters", "Servicetechniker"};

const char* const TdspFormItems[3] = {"0 - PV", "1 - (SV-PV)", "2 - 2th sensor input"};
const char* const TdspItems[2] = {"0 - PV", "1 - SV-PV"};

namespace {

constexpr int EditWidth = 64;
constexpr int ShortComboWidth = 96;
constexpr int DisplayComboWidth = 168;

RowSpec number(const char* key, int reg, RowDecimals from, WriteGuard guard, int textEntry, Tab tab)
{
    RowSpec r;
    r.key = key;
    r.reg = reg;
    r.width = EditWidth;
    r.maxLength = 6;
    r.decimalsFrom = from;
    r.guard = guard;
    r.filter = KeyFilter::Comma;
    r.textEntry = textEntry;
    r.group = tab;
    return r;
}

RowSpec time(const char* key, int reg, int textEntry)
{
    RowSpec r;
    r.key = key;
    r.reg = reg;
    r.value = RowValue::Time;
    r.width = EditWidth;
    r.maxLength = 5;
    r.guard = WriteGuard::WhenShown;
    r.filter = KeyFilter::Comma;
    r.textEntry = textEntry;
    r.group = RampTab;
    return r;
}

RowSpec choice(const char* key, int reg, int width, int textEntry, Tab tab, std::vector<ItemRef> items,
               bool languageItems, Clamp clamp, WriteGuard guard = WriteGuard::WhenShown)
{
    RowSpec r;
    r.key = key;
    r.reg = reg;
    r.value = RowValue::Choice;
    r.width = width;
    r.guard = guard;
    r.textEntry = textEntry;
    r.group = tab;
    r.items = std::move(items);
    r.languageItems = languageItems;
    r.clamp = clamp;
    return r;
}

std::vector<RowSpec> buildRows()
{
    const ItemRef none{6}, no{7}, yes{8};
    std::vector<RowSpec> r;
    r.push_back(number("PSEt", Holding::PSEt, RowDecimals::Pv, WriteGuard::WhenShown, 1, SetTab));
    r.push_back(number("ALr1", Holding::ALr1, RowDecimals::Page, WriteGuard::WhenShownAndFilled, 2, SetTab));
    r.push_back(number("ALr2", Holding::ALr2, RowDecimals::Page, WriteGuard::WhenShownAndFilled, 3, SetTab));
    r.push_back(number("ALr3", Holding::ALr3, RowDecimals::Page, WriteGuard::WhenShownAndFilled, 4, SetTab));
    r.push_back(choice("TUNN", Holding::TUNN, ShortComboWidth, 6, RunTab, {none, {-1, "Atun"}, {-1, "Stun"}, {-1, "At.St"}}, true,
                       {0, 3, 3}));
    r.push_back(choice("ATTN", Holding::ATTN, ShortComboWidth, 7, RunTab, {no, yes}, true, {0, 1, 1}));
    r.push_back(choice("AUTO", Holding::AUTO, ShortComboWidth, 8, RunTab, {{-1, "Auto "}, {-1, "Man"}}, false, {0, 1, 1}));
    r.push_back(choice("RSSL", Holding::RSSL, ShortComboWidth, 9, RunTab, {{11}, {12}, {13}}, true, {0, 2, 2}));
    r.push_back(choice("BPLT", Holding::BPLT, ShortComboWidth, 10, RunTab, {no, yes}, true, {0, 1, 1}));
    r.push_back(choice("ULSL", Holding::ULSL, ShortComboWidth, 43, RunTab, {none, {9}, {10}}, true, {0, 2, 0}));
    r.push_back(choice("LTCC", Holding::LTCC, ShortComboWidth, 44, RunTab, {no, yes}, true, {0, 1, 0}, WriteGuard::Always));
    r.push_back(choice("TDSP", Holding::TDSP, DisplayComboWidth, 12, DisplayTab,
                       {{-1, TdspFormItems[0]}, {-1, TdspFormItems[1]}, {-1, TdspFormItems[2]}}, false, {}));
    r.push_back(choice("BDSP", Holding::BDSP, DisplayComboWidth, 13, DisplayTab, {{1}, {2}, {3}}, true, {}));
    r.push_back(time("STRA", Holding::STRA, 15));
    r.push_back(number("RSTO", Holding::RSTO, RowDecimals::Pv, WriteGuard::WhenShown, 16, RampTab));
    r.push_back(choice("RSTY", Holding::RSTY, ShortComboWidth, 17, RampTab,
                       {{-1, "0 - 1-4"}, {-1, "1 - 5-8"}, {-1, "2 - 1-8"}}, false, {0, 2, 2}));
    static const char* const Keys[8][3] = {
        {"PU-1", "TR-1", "TS-1"}, {"PU-2", "TR-2", "TS-2"}, {"PU-3", "TR-3", "TS-3"}, {"PU-4", "TR-4", "TS-4"},
        {"PU-5", "TR-5", "TS-5"}, {"PU-6", "TR-6", "TS-6"}, {"PU-7", "TR-7", "TS-7"}, {"PU-8", "TR-8", "TS-8"},
    };
    for (int n = 1; n <= 8; ++n) {
        const int reg = Holding::PU_1 + 3 * (n - 1);
        const int entry = 18 + 3 * (n - 1);
        r.push_back(number(Keys[n - 1][0], reg, RowDecimals::Pv, WriteGuard::WhenShown, entry, RampTab));
        r.push_back(time(Keys[n - 1][1], reg + 1, entry + 1));
        r.push_back(time(Keys[n - 1][2], reg + 2, entry + 2));
    }
    return r;
}

} // namespace

const std::vector<RowSpec>& rows()
{
    static const std::vector<RowSpec> table = buildRows();
    return table;
}

bool alarmShown(int alarm, int moduleIO1, int moduleIO2, int function, int logicFunction)
{
    const bool alarmOutput = function == 2 && logicFunction == 0;
    switch (alarm) {
    case 0: return ModuleCode::isSwitching(moduleIO1) && alarmOutput;
    case 1: return ModuleCode::isSwitching(moduleIO2) && alarmOutput;
    default: return alarmOutput; // output 3 is a fixed relay
    }
}

bool alarmModuleTest(int alarm, int moduleIO1, int moduleIO2)
{
    switch (alarm) {
    case 0: return moduleIO2 == ModuleCode::AnalogInput;
    case 1: return moduleIO1 == ModuleCode::AnalogInput;
    default: return moduleIO1 == ModuleCode::AnalogInput || moduleIO2 == ModuleCode::AnalogInput;
    }
}

bool alarmMeasuresModule(int function, int logicFunction, int sensorSelection)
{
    return function == 2 && logicFunction == 0 && sensorSelection == 1;
}

std::array<std::optional<int>, 3> alarmTops(int firstTop, const std::array<bool, 3>& shown,
                                             const std::array<int, 3>& heights)
{
    std::array<std::optional<int>, 3> tops;
    int top = firstTop;
    for (std::size_t k = 0; k < 3; ++k)
        if (shown[k]) {
            tops[k] = top;
            top += heights[k];
        }
    return tops;
}

bool hasSecondSensor(int moduleIO1, int moduleIO2)
{
    return moduleIO1 == ModuleCode::AnalogInput || moduleIO2 == ModuleCode::AnalogInput;
}

bool hasCtModule(bool versionGated, int moduleIO1, int moduleIO2)
{
    return versionGated && (moduleIO1 == ModuleCode::CurrentTransformer || moduleIO2 == ModuleCode::CurrentTransformer);
}

int tdspIndex(int value, bool secondSensor)
{
    const int last = secondSensor ? 3 : 1;
    return value < 0 || value > last ? 1 : value;
}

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
    if (code == 4 && !secondSensor)
        return 3;
    return code < 0 || code > 4 ? 0 : code;
}

int bdspCode(int index, bool secondSensor, bool ctModule)
{
    return index == 3 && ctModule && !secondSensor ? 4 : index;
}

int bdspListIndex(int code, bool secondSensor, bool ctModule)
{
    return code == 4 && ctModule && !secondSensor ? 3 : code;
}

std::vector<Row> writeOrder(std::optional<Tab> tab, bool versionGated)
{
    std::vector<Row> order;
    const std::vector<RowSpec>& table = rows();
    for (int i = 0; i < RowCount; ++i) {
        if (tab && table[std::size_t(i)].group != *tab)
            continue;
        if (i == LTCC && !versionGated)
            continue;
        order.push_back(Row(i));
    }
    return order;
}

} // namespace SetPageRules
