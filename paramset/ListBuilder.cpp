#include "paramset/ListBuilder.h"

#include "paramset/ListTexts.h"
#include "platform/Language.h"
#include "rules/AutomaticAr.h"
#include "rules/ControllerState.h"
#include "rules/Format.h"
#include "rules/Registers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The alarm sensor chains: function, logic-output function and sensor
// selection of the output that carries the alarm.
struct AlarmChain {
    int function;
    int logicFunction;
    int sensor;
};
constexpr AlarmChain AlarmChains[3] = {
    {.function = Holding::OUT1, .logicFunction = Holding::LOU1, .sensor = Holding::ALS1},
    {.function = Holding::OUT2, .logicFunction = Holding::LOU2, .sensor = Holding::ALS2},
    {.function = Holding::OUT3, .logicFunction = Holding::LOU3, .sensor = Holding::ALS3},
};

// Reads one register; false when the read failed.
bool readOne(RegisterIo& io, bool input, int address, int& value)
{
    const std::int32_t result = input ? io.readInput(address) : io.readHolding(address);
    if (result == NoValue)
        return false;
    value = io.value(0);
    return true;
}

enum class TextTable { Section, ParameterList, InputPage, Pid, Io1, Io2, Io3, Genn, GennPage };

enum class Gate { Always, Versions9To18, Versions15To18 };

enum class Level { Operator, Technician, Password };

struct Entry {
    int text;          // entry of the text table
    const char* key;
    int reg;           // holding register
    ListFormat format;
    Gate gate = Gate::Always;
    TextTable table = TextTable::Section; // where the description comes from
};

struct Section {
    TextTable table;
    int title;
    Level level;
    std::vector<Entry> entries;
};

using F = ListFormat;

const std::vector<Section>& sections()
{
    static const std::vector<Section> all = {
        {.table = TextTable::ParameterList, .title = 0, .level = Level::Operator, .entries = {
            {.text = 1, .key = "PSET", .reg = 0, .format = F::Pv},
            {.text = 2, .key = "ALR1", .reg = 1, .format = F::Alarm1},
            {.text = 3, .key = "ALR2", .reg = 2, .format = F::Alarm2},
            {.text = 4, .key = "ALR3", .reg = 3, .format = F::Alarm3},
        }},
        {.table = TextTable::ParameterList, .title = 5, .level = Level::Operator, .entries = {
            {.text = 6, .key = "TUNN", .reg = 4, .format = F::Int},
            {.text = 7, .key = "ATTN", .reg = 5, .format = F::Int},
            {.text = 8, .key = "AUTO", .reg = 6, .format = F::Int},
            {.text = 9, .key = "RSSL", .reg = 7, .format = F::Int},
            {.text = 10, .key = "BPLT", .reg = 8, .format = F::Int},
            {.text = 42, .key = "ULSL", .reg = 166, .format = F::Int},
            {.text = 43, .key = "LTCC", .reg = 170, .format = F::Int},
        }},
        {.table = TextTable::ParameterList, .title = 11, .level = Level::Operator, .entries = {
            {.text = 12, .key = "TDSP", .reg = 9, .format = F::Int},
            {.text = 13, .key = "BDSP", .reg = 10, .format = F::Int},
        }},
        {.table = TextTable::ParameterList, .title = 14, .level = Level::Operator, .entries = {
            {.text = 15, .key = "STRA", .reg = 11, .format = F::Time},
            {.text = 16, .key = "RSTO", .reg = 12, .format = F::Pv},
            {.text = 17, .key = "RSTY", .reg = 13, .format = F::Int},
            {.text = 18, .key = "PU-1", .reg = 14, .format = F::Pv},
            {.text = 19, .key = "TR-1", .reg = 15, .format = F::Time},
            {.text = 20, .key = "TS-1", .reg = 16, .format = F::Time},
            {.text = 21, .key = "PU-2", .reg = 17, .format = F::Pv},
            {.text = 22, .key = "TR-2", .reg = 18, .format = F::Time},
            {.text = 23, .key = "TS-2", .reg = 19, .format = F::Time},
            {.text = 24, .key = "PU-3", .reg = 20, .format = F::Pv},
            {.text = 25, .key = "TR-3", .reg = 21, .format = F::Time},
            {.text = 26, .key = "TS-3", .reg = 22, .format = F::Time},
            {.text = 27, .key = "PU-4", .reg = 23, .format = F::Pv},
            {.text = 28, .key = "TR-4", .reg = 24, .format = F::Time},
            {.text = 29, .key = "TS-4", .reg = 25, .format = F::Time},
            {.text = 30, .key = "PU-5", .reg = 26, .format = F::Pv},
            {.text = 31, .key = "TR-5", .reg = 27, .format = F::Time},
            {.text = 32, .key = "TS-5", .reg = 28, .format = F::Time},
            {.text = 33, .key = "PU-6", .reg = 29, .format = F::Pv},
            {.text = 34, .key = "TR-6", .reg = 30, .format = F::Time},
            {.text = 35, .key = "TS-6", .reg = 31, .format = F::Time},
            {.text = 36, .key = "PU-7", .reg = 32, .format = F::Pv},
            {.text = 37, .key = "TR-7", .reg = 33, .format = F::Time},
            {.text = 38, .key = "TS-7", .reg = 34, .format = F::Time},
            {.text = 39, .key = "PU-8", .reg = 35, .format = F::Pv},
            {.text = 40, .key = "TR-8", .reg = 36, .format = F::Time},
            {.text = 41, .key = "TS-8", .reg = 37, .format = F::Time},
        }},
        // Keys of the input section: the captions of the input page's mnemonic labels.
        {.table = TextTable::InputPage, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "ISSL", .reg = 38, .format = F::Int},
            {.text = 2, .key = "TCSL", .reg = 39, .format = F::Int},
            {.text = 3, .key = "RTDS", .reg = 40, .format = F::Int},
            {.text = 4, .key = "UASL", .reg = 41, .format = F::Int},
            {.text = 5, .key = "DPNT", .reg = 42, .format = F::Int},
            {.text = 6, .key = "UCAL", .reg = 43, .format = F::Int},
            {.text = 7, .key = "TPOL", .reg = 44, .format = F::Pv},
            {.text = 8, .key = "TPOH", .reg = 45, .format = F::Pv},
            {.text = 9, .key = "PO00", .reg = 46, .format = F::Pv},
            {.text = 10, .key = "PO01", .reg = 47, .format = F::Pv},
            {.text = 11, .key = "PO02", .reg = 48, .format = F::Pv},
            {.text = 12, .key = "PO03", .reg = 49, .format = F::Pv},
            {.text = 13, .key = "PO04", .reg = 50, .format = F::Pv},
            {.text = 14, .key = "PO05", .reg = 51, .format = F::Pv},
            {.text = 15, .key = "PO06", .reg = 52, .format = F::Pv},
            {.text = 16, .key = "PO07", .reg = 53, .format = F::Pv},
            {.text = 17, .key = "PO08", .reg = 54, .format = F::Pv},
            {.text = 18, .key = "PO09", .reg = 55, .format = F::Pv},
            {.text = 19, .key = "PO10", .reg = 56, .format = F::Pv},
            {.text = 20, .key = "PO11", .reg = 57, .format = F::Pv},
            {.text = 21, .key = "PO12", .reg = 58, .format = F::Pv},
            {.text = 22, .key = "PO13", .reg = 59, .format = F::Pv},
            {.text = 23, .key = "PO14", .reg = 60, .format = F::Pv},
            {.text = 24, .key = "PO15", .reg = 61, .format = F::Pv},
            {.text = 25, .key = "PO16", .reg = 62, .format = F::Pv},
            {.text = 33, .key = "COEF", .reg = 169, .format = F::D3, .gate = Gate::Versions9To18},
            {.text = 26, .key = "UNIT", .reg = 63, .format = F::Int},
            {.text = 34, .key = "LPAd", .reg = 179, .format = F::Pv, .gate = Gate::Versions15To18},
            {.text = 35, .key = "uPAd", .reg = 180, .format = F::Pv, .gate = Gate::Versions15To18},
            {.text = 27, .key = "LOL", .reg = 64, .format = F::Pv},
            {.text = 28, .key = "UPL", .reg = 65, .format = F::Pv},
            {.text = 29, .key = "PUOF", .reg = 66, .format = F::Pv},
            {.text = 30, .key = "IFLT", .reg = 67, .format = F::D1},
            {.text = 31, .key = "CJNC", .reg = 68, .format = F::Int},
        }},
        {.table = TextTable::Pid, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "P-HT", .reg = 69, .format = F::D1},
            {.text = 2, .key = "I-HT", .reg = 70, .format = F::Int},
            {.text = 3, .key = "D-HT", .reg = 71, .format = F::D1},
            {.text = 4, .key = "CT-H", .reg = 72, .format = F::Int},
            {.text = 5, .key = "OLLH", .reg = 73, .format = F::D1},
            {.text = 6, .key = "OULH", .reg = 74, .format = F::D1},
            {.text = 7, .key = "OLTH", .reg = 75, .format = F::D1},
            {.text = 8, .key = "CCOE", .reg = 76, .format = F::D1},
            {.text = 9, .key = "P-CL", .reg = 77, .format = F::D1},
            {.text = 10, .key = "I-CL", .reg = 78, .format = F::Int},
            {.text = 11, .key = "D-CL", .reg = 79, .format = F::D1},
            {.text = 12, .key = "CT-C", .reg = 80, .format = F::Int},
            {.text = 13, .key = "OLLC", .reg = 81, .format = F::D1},
            {.text = 14, .key = "OULC", .reg = 82, .format = F::D1},
            {.text = 15, .key = "OLTC", .reg = 83, .format = F::D1},
            {.text = 16, .key = "AR", .reg = 84, .format = F::Ar},
            {.text = 17, .key = "SUOF", .reg = 85, .format = F::Pv},
            {.text = 18, .key = "POFS", .reg = 86, .format = F::D1},
            {.text = 19, .key = "POSS", .reg = 87, .format = F::D1},
            {.text = 20, .key = "STRN", .reg = 88, .format = F::Pv},
            {.text = 21, .key = "O-DB", .reg = 89, .format = F::Pv},
            {.text = 22, .key = "SBOU", .reg = 90, .format = F::D1},
        }},
        {.table = TextTable::Io1, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "OUT1", .reg = 91, .format = F::Int},
            {.text = 2, .key = "CON1", .reg = 92, .format = F::Int},
            {.text = 3, .key = "HYS1", .reg = 93, .format = F::Pv},
            {.text = 4, .key = "HYN1", .reg = 94, .format = F::Int},
            {.text = 5, .key = "TM1", .reg = 95, .format = F::D1},
            {.text = 6, .key = "LOU1", .reg = 96, .format = F::Int},
            {.text = 7, .key = "ALS1", .reg = 161, .format = F::Int},
            {.text = 8, .key = "ALT1", .reg = 97, .format = F::Int},
            {.text = 9, .key = "ALH1", .reg = 98, .format = F::Hysteresis1},
            {.text = 31, .key = "AON1", .reg = 171, .format = F::Int},
            {.text = 32, .key = "AOF1", .reg = 172, .format = F::Int},
            {.text = 10, .key = "OAT1", .reg = 99, .format = F::Int},
            {.text = 11, .key = "OUA1", .reg = 100, .format = F::Int},
            {.text = 12, .key = "RET1", .reg = 101, .format = F::Int},
            {.text = 13, .key = "LIN1", .reg = 159, .format = F::Int},
            {.text = 14, .key = "ISL1", .reg = 129, .format = F::Int},
            {.text = 15, .key = "TSL1", .reg = 130, .format = F::Int},
            {.text = 16, .key = "RTS1", .reg = 131, .format = F::Int},
            {.text = 17, .key = "UAS1", .reg = 132, .format = F::Int},
            {.text = 18, .key = "DPN1", .reg = 133, .format = F::Int},
            {.text = 19, .key = "ICA1", .reg = 134, .format = F::Int},
            {.text = 20, .key = "ICL1", .reg = 135, .format = F::Module},
            {.text = 21, .key = "ICH1", .reg = 136, .format = F::Module},
            {.text = 22, .key = "UNT1", .reg = 137, .format = F::Int},
            {.text = 23, .key = "LOL1", .reg = 138, .format = F::Module},
            {.text = 24, .key = "UPL1", .reg = 139, .format = F::Module},
            {.text = 25, .key = "IPU1", .reg = 140, .format = F::Module},
            {.text = 26, .key = "IFL1", .reg = 141, .format = F::D1},
            {.text = 27, .key = "CJN1", .reg = 142, .format = F::Int},
            {.text = 28, .key = "RES1", .reg = 143, .format = F::Int},
            {.text = 30, .key = "CTR1", .reg = 177, .format = F::Int},
        }},
        {.table = TextTable::Io2, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "OUT2", .reg = 102, .format = F::Int},
            {.text = 2, .key = "CON2", .reg = 103, .format = F::Int},
            {.text = 3, .key = "HYS2", .reg = 104, .format = F::Pv},
            {.text = 4, .key = "HYN2", .reg = 105, .format = F::Int},
            {.text = 5, .key = "TM2", .reg = 106, .format = F::D1},
            {.text = 6, .key = "LOU2", .reg = 107, .format = F::Int},
            {.text = 7, .key = "ALS2", .reg = 162, .format = F::Int},
            {.text = 8, .key = "ALT2", .reg = 108, .format = F::Int},
            {.text = 9, .key = "ALH2", .reg = 109, .format = F::Hysteresis2},
            {.text = 31, .key = "AON2", .reg = 173, .format = F::Int},
            {.text = 32, .key = "AOF2", .reg = 174, .format = F::Int},
            {.text = 10, .key = "OAT2", .reg = 110, .format = F::Int},
            {.text = 11, .key = "OUA2", .reg = 111, .format = F::Int},
            {.text = 12, .key = "RET2", .reg = 112, .format = F::Int},
            {.text = 13, .key = "LIN2", .reg = 160, .format = F::Int},
            {.text = 14, .key = "ISL2", .reg = 144, .format = F::Int},
            {.text = 15, .key = "TSL2", .reg = 145, .format = F::Int},
            {.text = 16, .key = "RTS2", .reg = 146, .format = F::Int},
            {.text = 17, .key = "UAS2", .reg = 147, .format = F::Int},
            {.text = 18, .key = "DPN2", .reg = 148, .format = F::Int},
            {.text = 19, .key = "ICA2", .reg = 149, .format = F::Int},
            {.text = 20, .key = "ICL2", .reg = 150, .format = F::Module},
            {.text = 21, .key = "ICH2", .reg = 151, .format = F::Module},
            {.text = 22, .key = "UNT2", .reg = 152, .format = F::Int},
            {.text = 23, .key = "LOL2", .reg = 153, .format = F::Module},
            {.text = 24, .key = "UPL2", .reg = 154, .format = F::Module},
            {.text = 25, .key = "IPU2", .reg = 155, .format = F::Module},
            {.text = 26, .key = "IFL2", .reg = 156, .format = F::D1},
            {.text = 27, .key = "CJN2", .reg = 157, .format = F::Int},
            {.text = 28, .key = "RES2", .reg = 158, .format = F::Int},
            {.text = 30, .key = "CTR2", .reg = 178, .format = F::Int},
        }},
        {.table = TextTable::Io3, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "OUT3", .reg = 113, .format = F::Int},
            {.text = 2, .key = "CON3", .reg = 114, .format = F::Int},
            {.text = 3, .key = "HYS3", .reg = 115, .format = F::Pv},
            {.text = 4, .key = "HYN3", .reg = 116, .format = F::Int},
            {.text = 5, .key = "TM3", .reg = 117, .format = F::D1},
            {.text = 6, .key = "LOU3", .reg = 118, .format = F::Int},
            {.text = 7, .key = "ALS3", .reg = 163, .format = F::Int},
            {.text = 8, .key = "ALT3", .reg = 119, .format = F::Int},
            {.text = 9, .key = "ALH3", .reg = 120, .format = F::Hysteresis3},
            {.text = 10, .key = "AON3", .reg = 175, .format = F::Int},
            {.text = 11, .key = "AOF3", .reg = 176, .format = F::Int},
        }},
        // The general section's title and first two descriptions are the general page's own.
        {.table = TextTable::GennPage, .title = 0, .level = Level::Technician, .entries = {
            {.text = 16, .key = "LDEF", .reg = 181, .format = F::Int, .table = TextTable::GennPage},
            {.text = 17, .key = "AFLT", .reg = 182, .format = F::Int, .table = TextTable::GennPage},
            {.text = 1, .key = "SU-L", .reg = 121, .format = F::Pv, .table = TextTable::Genn},
            {.text = 2, .key = "SU-U", .reg = 122, .format = F::Pv, .table = TextTable::Genn},
            {.text = 3, .key = "SUL2", .reg = 164, .format = F::Module, .table = TextTable::Genn},
            {.text = 4, .key = "SUU2", .reg = 165, .format = F::Module, .table = TextTable::Genn},
            {.text = 13, .key = "ULTT", .reg = 167, .format = F::Int, .table = TextTable::Genn},
            {.text = 14, .key = "ULHY", .reg = 168, .format = F::D1, .table = TextTable::Genn},
        }},
        {.table = TextTable::Genn, .title = 5, .level = Level::Technician, .entries = {
            {.text = 6, .key = "SADR", .reg = 123, .format = F::Int},
            {.text = 7, .key = "BAUD", .reg = 124, .format = F::Int},
            {.text = 8, .key = "PRTY", .reg = 125, .format = F::Int},
            {.text = 9, .key = "STPB", .reg = 126, .format = F::Int},
        }},
        {.table = TextTable::Genn, .title = 10, .level = Level::Password, .entries = {
            {.text = 11, .key = "OPPS", .reg = 127, .format = F::Int},
            {.text = 12, .key = "TCPS", .reg = 128, .format = F::Int},
        }},
    };
    return all;
}

QString text(TextTable table, int language, int entry, const PageTextSources& sources)
{
    const char* s = nullptr;
    switch (table) {
    case TextTable::Section:
    case TextTable::ParameterList: s = tableText(ParameterListTexts, language, entry); break;
    case TextTable::Pid: s = tableText(PidListTexts, language, entry); break;
    case TextTable::Io1: s = tableText(Io1ListTexts, language, entry); break;
    case TextTable::Io2: s = tableText(Io2ListTexts, language, entry); break;
    case TextTable::Io3: s = tableText(Io3ListTexts, language, entry); break;
    case TextTable::Genn: s = tableText(GennListTexts, language, entry); break;
    case TextTable::InputPage: s = sources.inputPage ? sources.inputPage(language, entry) : nullptr; break;
    case TextTable::GennPage: s = sources.gennPage ? sources.gennPage(language, entry) : nullptr; break;
    }
    return s ? QString::fromUtf8(s) : QString();
}

bool gateOpen(Gate gate, int version)
{
    switch (gate) {
    case Gate::Always: return true;
    case Gate::Versions9To18: return version >= 9 && version <= 18;
    case Gate::Versions15To18: return version >= 15 && version <= 18;
    }
    return false;
}

QString formatted(int decimals, std::int16_t word)
{
    return QString::fromStdString(formatValue(decimals, float(word)));
}

} // namespace

bool readListSettings(RegisterIo& io, ListSettings& settings)
{
    bool allRead = true;
    int value = 0;
    if (readOne(io, true, Input::PvDecimals, value))
        settings.pvDecimals = value;
    else
        allRead = false;
    settings.alarmDecimals.fill(settings.pvDecimals);
    if (readOne(io, true, Input::ModuleDecimals, value))
        settings.moduleDecimals = value;
    else
        allRead = false;
    if (readOne(io, true, Input::ModuleCodes, value)) {
        const ModuleCodes codes = decodeModuleCodes(std::uint16_t(value));
        settings.moduleCodeIO1 = codes.io1;
        settings.moduleCodeIO2 = codes.io2;
    } else {
        settings.moduleCodeIO1 = ModuleCode::None;
        settings.moduleCodeIO2 = ModuleCode::None;
        allRead = false;
    }
    // Alarm 1 can be measured by a module in IO2, alarm 2 by one in IO1,
    // alarm 3 by one in either slot.
    const bool io1Analog = settings.moduleCodeIO1 == ModuleCode::AnalogInput;
    const bool io2Analog = settings.moduleCodeIO2 == ModuleCode::AnalogInput;
    const bool chainApplies[3] = {io2Analog, io1Analog, io1Analog || io2Analog};
    for (int alarm = 0; alarm < 3; ++alarm) {
        if (!chainApplies[alarm])
            continue;
        const AlarmChain& chain = AlarmChains[alarm];
        int function = 0;
        int logicFunction = 0;
        int sensor = 0;
        if (!readOne(io, false, chain.function, function) || !readOne(io, false, chain.logicFunction, logicFunction) ||
            !readOne(io, false, chain.sensor, sensor)) {
            allRead = false;
            continue;
        }
        if (function != 2 || logicFunction != 0 || sensor != 1)
            continue;
        if (readOne(io, true, Input::ModuleDecimals, value))
            settings.alarmDecimals[std::size_t(alarm)] = value;
        else
            allRead = false;
    }
    return allRead;
}

QString listValueText(ListFormat format, int reg, const ParameterImage& image, const ListSettings& settings)
{
    const std::uint16_t raw = image[std::size_t(reg)];
    const std::int16_t word = std::int16_t(raw);
    auto moduleMeasures = [&](int sensorReg, bool analogSlot) {
        return analogSlot && std::int16_t(image[std::size_t(sensorReg)]) == 1;
    };
    const bool io1Analog = settings.moduleCodeIO1 == ModuleCode::AnalogInput;
    const bool io2Analog = settings.moduleCodeIO2 == ModuleCode::AnalogInput;
    const int pvDecimals = settings.pvDecimals;
    const int moduleDecimals = settings.moduleDecimals;
    switch (format) {
    case ListFormat::Pv: return formatted(settings.pvDecimals, word);
    case ListFormat::Module: return formatted(settings.moduleDecimals, word);
    case ListFormat::D1: return formatted(1, word);
    case ListFormat::D3: return formatted(3, word);
    case ListFormat::Alarm1: return formatted(settings.alarmDecimals[0], word);
    case ListFormat::Alarm2: return formatted(settings.alarmDecimals[1], word);
    case ListFormat::Alarm3: return formatted(settings.alarmDecimals[2], word);
    case ListFormat::Int: return QString::number(word);
    case ListFormat::Time: return QString::fromStdString(packedTimeText(word));
    case ListFormat::Ar:
        return isAutomaticAr(raw) ? QString::fromLatin1(AutomaticArText) : formatted(settings.pvDecimals, word);
    case ListFormat::Hysteresis1:
        return formatted(moduleMeasures(Holding::ALS1, io2Analog) ? moduleDecimals : pvDecimals, word);
    case ListFormat::Hysteresis2:
        return formatted(moduleMeasures(Holding::ALS2, io1Analog) ? moduleDecimals : pvDecimals, word);
    case ListFormat::Hysteresis3:
        return formatted(moduleMeasures(Holding::ALS3, io1Analog || io2Analog) ? moduleDecimals : pvDecimals, word);
    }
    return QString();
}

QStringList buildParameterList(const ParameterImage& image, const ListOptions& options, const ListSettings& settings,
                               const PageTextSources& texts)
{
    const int header = languageIndex(options.headerLanguage);
    const int language = languageIndex(options.language);
    QStringList lines;
    lines.append(QString::fromUtf8(options.technician ? TechnicianListHeaders[header] : OperatorListHeaders[header]));
    lines.append(QString());
    for (const Section& section : sections()) {
        if (section.level != Level::Operator && !options.technician)
            continue;
        if (section.level == Level::Password && !options.writeAccess)
            continue;
        lines.append(text(section.table, language, section.title, texts));
        for (const Entry& entry : section.entries) {
            if (!gateOpen(entry.gate, options.deviceVersion))
                continue;
            const TextTable table = entry.table == TextTable::Section ? section.table : entry.table;
            lines.append(text(table, language, entry.text, texts));
            lines.append(QString::fromLatin1(entry.key) + QLatin1Char('=') +
                         listValueText(entry.format, entry.reg, image, settings));
        }
        // The password section ends the list.
        if (section.level != Level::Password)
            lines.append(QString());
    }
    return lines;
}
