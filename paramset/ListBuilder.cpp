/*
 * Turns a stored parameter image into a readable text list, driven by one static table of sections
 * and entries. A build has two stages: readListSettings asks the controller for decimals and
 * module codes, then buildParameterList walks the table without any register access and produces
 * the lines. For an entry that passes the level and version filters, text() fetches the
 * description and listValueText() formats the word found in the image. The settings are the link
 * between the stages, so they have to be filled before the build; built from default settings,
 * values would be shown with zero decimals and no modules. Changing what is listed, or its order,
 * is normally a matter of editing the table alone.
 */
#include "paramset/ListBuilder.h"

#include "paramset/ListTexts.h"
#include "platform/Language.h"
#include "rules/AlarmRule.h"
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
    // The three fields hold holding register addresses, not values. readListSettings reads these
    // addresses from the controller, while listValueText looks up the same addresses in the image.
    int function;
    int logicFunction;
    int sensor;
};
// clang-format off
constexpr AlarmChain AlarmChains[3] = {
    {.function = Holding::OUT1, .logicFunction = Holding::LOU1, .sensor = Holding::ALS1},
    {.function = Holding::OUT2, .logicFunction = Holding::LOU2, .sensor = Holding::ALS2},
    {.function = Holding::OUT3, .logicFunction = Holding::LOU3, .sensor = Holding::ALS3},
};
// clang-format on

// Reads one register; false when the read failed.
bool readOne(RegisterIo& io, bool input, int address, int& value)
{
    // The result of the call serves here just as a success check; the word itself is fetched
    // afterwards through io.value(0).
    const std::int32_t result = input ? io.readInput(address) : io.readHolding(address);
    // On failure value is left untouched, so callers have to look at the return value before using
    // it. readListSettings reuses one variable for several reads and would otherwise pick up the
    // word of an earlier register.
    if (result == NoValue)
        return false;
    // Taken directly after the read, before another read on the same io can replace the result.
    value = io.value(0);
    return true;
}

enum class TextTable { Section, ParameterList, InputPage, Pid, Io1, Io2, Io3, Genn, GennPage };

// Limits a single entry to a range of device versions. A closed gate removes both the description
// line and the value line of the entry, while the rest of its section stays.
enum class Gate { Always, Versions9To18, Versions15To18 };

// Decides which lists a section appears in. Operator sections are in every list, Technician
// sections need options.technician, and the Password section needs options.technician and
// options.writeAccess together.
enum class Level { Operator, Technician, Password };

// One parameter of the list. The rows use designated initializers, which must follow the
// declaration order of the fields, so moving a field here means reordering the rows. The two
// defaulted fields come last and are left out by rows that have no version limit and take their
// description from the section's table.
struct Entry {
    // This is an index, not a position: ULSL uses text 42 and yet stands between the entries with
    // texts 10 and 43. Reordering rows therefore does not disturb the descriptions, whereas
    // renumbering does.
    int text; // entry of the text table
    // Printed before the equals sign, converted as Latin-1, so keys should stay plain ASCII.
    const char* key;
    // Also the index of the word in the parameter image; listValueText uses it unchanged for that.
    int reg; // holding register
    ListFormat format;
    Gate gate = Gate::Always;
    TextTable table = TextTable::Section; // where the description comes from
};

// A titled block of the list. The order of the entries is the order of the printed lines.
struct Section {
    // Used for the title, and for the description of entries whose own table is left at Section.
    TextTable table;
    int title;
    // Applies to the section as a whole, title included; there is no level for a single entry.
    Level level;
    std::vector<Entry> entries;
};

using F = ListFormat;

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so the returned reference stays valid. Runs of registers are written as offsets. The
// program steps take three registers each, so step k starts at PU_1 + 3 * (k - 1): PU-3 is PU_1 +
// 6, TR-3 is PU_1 + 7 and TS-3 is PU_1 + 8. PO01 to PO15 are PO00 + 1 to PO00 + 15, but PO16 has
// an address of its own. The password section has to stay last, because buildParameterList leaves
// out the empty line after it.
const std::vector<Section>& sections()
{
    // clang-format off
    static const std::vector<Section> all = {
        {.table = TextTable::ParameterList, .title = 0, .level = Level::Operator, .entries = {
            {.text = 1, .key = "PSET", .reg = Holding::PSEt, .format = F::Pv},
            {.text = 2, .key = "ALR1", .reg = Holding::ALr1, .format = F::Alarm1},
            {.text = 3, .key = "ALR2", .reg = Holding::ALr2, .format = F::Alarm2},
            {.text = 4, .key = "ALR3", .reg = Holding::ALr3, .format = F::Alarm3},
        }},
        {.table = TextTable::ParameterList, .title = 5, .level = Level::Operator, .entries = {
            {.text = 6, .key = "TUNN", .reg = Holding::TUNN, .format = F::Int},
            {.text = 7, .key = "ATTN", .reg = Holding::ATTN, .format = F::Int},
            {.text = 8, .key = "AUTO", .reg = Holding::AUTO, .format = F::Int},
            {.text = 9, .key = "RSSL", .reg = Holding::RSSL, .format = F::Int},
            {.text = 10, .key = "BPLT", .reg = Holding::BPLT, .format = F::Int},
            {.text = 42, .key = "ULSL", .reg = Holding::ULSL, .format = F::Int},
            {.text = 43, .key = "LTCC", .reg = Holding::LTCC, .format = F::Int},
        }},
        {.table = TextTable::ParameterList, .title = 11, .level = Level::Operator, .entries = {
            {.text = 12, .key = "TDSP", .reg = Holding::TDSP, .format = F::Int},
            {.text = 13, .key = "BDSP", .reg = Holding::BDSP, .format = F::Int},
        }},
        {.table = TextTable::ParameterList, .title = 14, .level = Level::Operator, .entries = {
            {.text = 15, .key = "STRA", .reg = Holding::STRA, .format = F::Time},
            {.text = 16, .key = "RSTO", .reg = Holding::RSTO, .format = F::Pv},
            {.text = 17, .key = "RSTY", .reg = Holding::RSTY, .format = F::Int},
            {.text = 18, .key = "PU-1", .reg = Holding::PU_1, .format = F::Pv},
            {.text = 19, .key = "TR-1", .reg = Holding::PU_1 + 1, .format = F::Time},
            {.text = 20, .key = "TS-1", .reg = Holding::PU_1 + 2, .format = F::Time},
            {.text = 21, .key = "PU-2", .reg = Holding::PU_1 + 3, .format = F::Pv},
            {.text = 22, .key = "TR-2", .reg = Holding::PU_1 + 4, .format = F::Time},
            {.text = 23, .key = "TS-2", .reg = Holding::PU_1 + 5, .format = F::Time},
            {.text = 24, .key = "PU-3", .reg = Holding::PU_1 + 6, .format = F::Pv},
            {.text = 25, .key = "TR-3", .reg = Holding::PU_1 + 7, .format = F::Time},
            {.text = 26, .key = "TS-3", .reg = Holding::PU_1 + 8, .format = F::Time},
            {.text = 27, .key = "PU-4", .reg = Holding::PU_1 + 9, .format = F::Pv},
            {.text = 28, .key = "TR-4", .reg = Holding::PU_1 + 10, .format = F::Time},
            {.text = 29, .key = "TS-4", .reg = Holding::PU_1 + 11, .format = F::Time},
            {.text = 30, .key = "PU-5", .reg = Holding::PU_1 + 12, .format = F::Pv},
            {.text = 31, .key = "TR-5", .reg = Holding::PU_1 + 13, .format = F::Time},
            {.text = 32, .key = "TS-5", .reg = Holding::PU_1 + 14, .format = F::Time},
            {.text = 33, .key = "PU-6", .reg = Holding::PU_1 + 15, .format = F::Pv},
            {.text = 34, .key = "TR-6", .reg = Holding::PU_1 + 16, .format = F::Time},
            {.text = 35, .key = "TS-6", .reg = Holding::PU_1 + 17, .format = F::Time},
            {.text = 36, .key = "PU-7", .reg = Holding::PU_1 + 18, .format = F::Pv},
            {.text = 37, .key = "TR-7", .reg = Holding::PU_1 + 19, .format = F::Time},
            {.text = 38, .key = "TS-7", .reg = Holding::PU_1 + 20, .format = F::Time},
            {.text = 39, .key = "PU-8", .reg = Holding::PU_1 + 21, .format = F::Pv},
            {.text = 40, .key = "TR-8", .reg = Holding::PU_1 + 22, .format = F::Time},
            {.text = 41, .key = "TS-8", .reg = Holding::PU_1 + 23, .format = F::Time},
        }},
        // Keys of the input section: the captions of the input page's mnemonic labels.
        {.table = TextTable::InputPage, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "ISSL", .reg = Holding::ISSL, .format = F::Int},
            {.text = 2, .key = "TCSL", .reg = Holding::TCSL, .format = F::Int},
            {.text = 3, .key = "RTDS", .reg = Holding::RTDS, .format = F::Int},
            {.text = 4, .key = "UASL", .reg = Holding::UASL, .format = F::Int},
            {.text = 5, .key = "DPNT", .reg = Holding::DPNT, .format = F::Int},
            {.text = 6, .key = "UCAL", .reg = Holding::UCAL, .format = F::Int},
            {.text = 7, .key = "TPOL", .reg = Holding::TPOL, .format = F::Pv},
            {.text = 8, .key = "TPOH", .reg = Holding::TPOH, .format = F::Pv},
            {.text = 9, .key = "PO00", .reg = Holding::PO00, .format = F::Pv},
            {.text = 10, .key = "PO01", .reg = Holding::PO00 + 1, .format = F::Pv},
            {.text = 11, .key = "PO02", .reg = Holding::PO00 + 2, .format = F::Pv},
            {.text = 12, .key = "PO03", .reg = Holding::PO00 + 3, .format = F::Pv},
            {.text = 13, .key = "PO04", .reg = Holding::PO00 + 4, .format = F::Pv},
            {.text = 14, .key = "PO05", .reg = Holding::PO00 + 5, .format = F::Pv},
            {.text = 15, .key = "PO06", .reg = Holding::PO00 + 6, .format = F::Pv},
            {.text = 16, .key = "PO07", .reg = Holding::PO00 + 7, .format = F::Pv},
            {.text = 17, .key = "PO08", .reg = Holding::PO00 + 8, .format = F::Pv},
            {.text = 18, .key = "PO09", .reg = Holding::PO00 + 9, .format = F::Pv},
            {.text = 19, .key = "PO10", .reg = Holding::PO00 + 10, .format = F::Pv},
            {.text = 20, .key = "PO11", .reg = Holding::PO00 + 11, .format = F::Pv},
            {.text = 21, .key = "PO12", .reg = Holding::PO00 + 12, .format = F::Pv},
            {.text = 22, .key = "PO13", .reg = Holding::PO00 + 13, .format = F::Pv},
            {.text = 23, .key = "PO14", .reg = Holding::PO00 + 14, .format = F::Pv},
            {.text = 24, .key = "PO15", .reg = Holding::PO00 + 15, .format = F::Pv},
            {.text = 25, .key = "PO16", .reg = Holding::PO16, .format = F::Pv},
            {.text = 33, .key = "COEF", .reg = Holding::COEF, .format = F::D3, .gate = Gate::Versions9To18},
            {.text = 26, .key = "UNIT", .reg = Holding::UNIT, .format = F::Int},
            {.text = 34, .key = "LPAd", .reg = Holding::LPAd, .format = F::Pv, .gate = Gate::Versions15To18},
            {.text = 35, .key = "uPAd", .reg = Holding::uPAd, .format = F::Pv, .gate = Gate::Versions15To18},
            {.text = 27, .key = "LOL", .reg = Holding::LOL, .format = F::Pv},
            {.text = 28, .key = "UPL", .reg = Holding::UPL, .format = F::Pv},
            {.text = 29, .key = "PUOF", .reg = Holding::PUOF, .format = F::Pv},
            {.text = 30, .key = "IFLT", .reg = Holding::IFLT, .format = F::D1},
            {.text = 31, .key = "CJNC", .reg = Holding::CJNC, .format = F::Int},
        }},
        {.table = TextTable::Pid, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "P-HT", .reg = Holding::P_HT, .format = F::D1},
            {.text = 2, .key = "I-HT", .reg = Holding::I_HT, .format = F::Int},
            {.text = 3, .key = "D-HT", .reg = Holding::D_HT, .format = F::D1},
            {.text = 4, .key = "CT-H", .reg = Holding::CT_H, .format = F::Int},
            {.text = 5, .key = "OLLH", .reg = Holding::OLLH, .format = F::D1},
            {.text = 6, .key = "OULH", .reg = Holding::OULH, .format = F::D1},
            {.text = 7, .key = "OLTH", .reg = Holding::OLTH, .format = F::D1},
            {.text = 8, .key = "CCOE", .reg = Holding::CCOE, .format = F::D1},
            {.text = 9, .key = "P-CL", .reg = Holding::P_CL, .format = F::D1},
            {.text = 10, .key = "I-CL", .reg = Holding::I_CL, .format = F::Int},
            {.text = 11, .key = "D-CL", .reg = Holding::D_CL, .format = F::D1},
            {.text = 12, .key = "CT-C", .reg = Holding::CT_C, .format = F::Int},
            {.text = 13, .key = "OLLC", .reg = Holding::OLLC, .format = F::D1},
            {.text = 14, .key = "OULC", .reg = Holding::OULC, .format = F::D1},
            {.text = 15, .key = "OLTC", .reg = Holding::OLTC, .format = F::D1},
            {.text = 16, .key = "AR", .reg = Holding::AR, .format = F::Ar},
            {.text = 17, .key = "SUOF", .reg = Holding::SUOF, .format = F::Pv},
            {.text = 18, .key = "POFS", .reg = Holding::POFS, .format = F::D1},
            {.text = 19, .key = "POSS", .reg = Holding::POSS, .format = F::D1},
            {.text = 20, .key = "STRN", .reg = Holding::STRN, .format = F::Pv},
            {.text = 21, .key = "O-DB", .reg = Holding::O_DB, .format = F::Pv},
            {.text = 22, .key = "SBOU", .reg = Holding::SBOU, .format = F::D1},
        }},
        {.table = TextTable::Io1, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "OUT1", .reg = Holding::OUT1, .format = F::Int},
            {.text = 2, .key = "CON1", .reg = Holding::CON1, .format = F::Int},
            {.text = 3, .key = "HYS1", .reg = Holding::HYS1, .format = F::Pv},
            {.text = 4, .key = "HYN1", .reg = Holding::HYN1, .format = F::Int},
            {.text = 5, .key = "TM1", .reg = Holding::TM1, .format = F::D1},
            {.text = 6, .key = "LOU1", .reg = Holding::LOU1, .format = F::Int},
            {.text = 7, .key = "ALS1", .reg = Holding::ALS1, .format = F::Int},
            {.text = 8, .key = "ALT1", .reg = Holding::ALT1, .format = F::Int},
            {.text = 9, .key = "ALH1", .reg = Holding::ALH1, .format = F::Hysteresis1},
            {.text = 31, .key = "AON1", .reg = Holding::AON1, .format = F::Int},
            {.text = 32, .key = "AOF1", .reg = Holding::AOF1, .format = F::Int},
            {.text = 10, .key = "OAT1", .reg = Holding::OAT1, .format = F::Int},
            {.text = 11, .key = "OUA1", .reg = Holding::OUA1, .format = F::Int},
            {.text = 12, .key = "RET1", .reg = Holding::RET1, .format = F::Int},
            {.text = 13, .key = "LIN1", .reg = Holding::LIN1, .format = F::Int},
            {.text = 14, .key = "ISL1", .reg = Holding::ISL1, .format = F::Int},
            {.text = 15, .key = "TSL1", .reg = Holding::TSL1, .format = F::Int},
            {.text = 16, .key = "RTS1", .reg = Holding::RTS1, .format = F::Int},
            {.text = 17, .key = "UAS1", .reg = Holding::UAS1, .format = F::Int},
            {.text = 18, .key = "DPN1", .reg = Holding::DPN1, .format = F::Int},
            {.text = 19, .key = "ICA1", .reg = Holding::ICA1, .format = F::Int},
            {.text = 20, .key = "ICL1", .reg = Holding::ICL1, .format = F::Module},
            {.text = 21, .key = "ICH1", .reg = Holding::ICH1, .format = F::Module},
            {.text = 22, .key = "UNT1", .reg = Holding::UNT1, .format = F::Int},
            {.text = 23, .key = "LOL1", .reg = Holding::LOL1, .format = F::Module},
            {.text = 24, .key = "UPL1", .reg = Holding::UPL1, .format = F::Module},
            {.text = 25, .key = "IPU1", .reg = Holding::IPU1, .format = F::Module},
            {.text = 26, .key = "IFL1", .reg = Holding::IFL1, .format = F::D1},
            {.text = 27, .key = "CJN1", .reg = Holding::CJN1, .format = F::Int},
            {.text = 28, .key = "RES1", .reg = Holding::RES1, .format = F::Int},
            {.text = 30, .key = "CTR1", .reg = Holding::CTR1, .format = F::Int},
        }},
        {.table = TextTable::Io2, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "OUT2", .reg = Holding::OUT2, .format = F::Int},
            {.text = 2, .key = "CON2", .reg = Holding::CON2, .format = F::Int},
            {.text = 3, .key = "HYS2", .reg = Holding::HYS2, .format = F::Pv},
            {.text = 4, .key = "HYN2", .reg = Holding::HYN2, .format = F::Int},
            {.text = 5, .key = "TM2", .reg = Holding::TM2, .format = F::D1},
            {.text = 6, .key = "LOU2", .reg = Holding::LOU2, .format = F::Int},
            {.text = 7, .key = "ALS2", .reg = Holding::ALS2, .format = F::Int},
            {.text = 8, .key = "ALT2", .reg = Holding::ALT2, .format = F::Int},
            {.text = 9, .key = "ALH2", .reg = Holding::ALH2, .format = F::Hysteresis2},
            {.text = 31, .key = "AON2", .reg = Holding::AON2, .format = F::Int},
            {.text = 32, .key = "AOF2", .reg = Holding::AOF2, .format = F::Int},
            {.text = 10, .key = "OAT2", .reg = Holding::OAT2, .format = F::Int},
            {.text = 11, .key = "OUA2", .reg = Holding::OUA2, .format = F::Int},
            {.text = 12, .key = "RET2", .reg = Holding::RET2, .format = F::Int},
            {.text = 13, .key = "LIN2", .reg = Holding::LIN2, .format = F::Int},
            {.text = 14, .key = "ISL2", .reg = Holding::ISL2, .format = F::Int},
            {.text = 15, .key = "TSL2", .reg = Holding::TSL2, .format = F::Int},
            {.text = 16, .key = "RTS2", .reg = Holding::RTS2, .format = F::Int},
            {.text = 17, .key = "UAS2", .reg = Holding::UAS2, .format = F::Int},
            {.text = 18, .key = "DPN2", .reg = Holding::DPN2, .format = F::Int},
            {.text = 19, .key = "ICA2", .reg = Holding::ICA2, .format = F::Int},
            {.text = 20, .key = "ICL2", .reg = Holding::ICL2, .format = F::Module},
            {.text = 21, .key = "ICH2", .reg = Holding::ICH2, .format = F::Module},
            {.text = 22, .key = "UNT2", .reg = Holding::UNT2, .format = F::Int},
            {.text = 23, .key = "LOL2", .reg = Holding::LOL2, .format = F::Module},
            {.text = 24, .key = "UPL2", .reg = Holding::UPL2, .format = F::Module},
            {.text = 25, .key = "IPU2", .reg = Holding::IPU2, .format = F::Module},
            {.text = 26, .key = "IFL2", .reg = Holding::IFL2, .format = F::D1},
            {.text = 27, .key = "CJN2", .reg = Holding::CJN2, .format = F::Int},
            {.text = 28, .key = "RES2", .reg = Holding::RES2, .format = F::Int},
            {.text = 30, .key = "CTR2", .reg = Holding::CTR2, .format = F::Int},
        }},
        {.table = TextTable::Io3, .title = 0, .level = Level::Technician, .entries = {
            {.text = 1, .key = "OUT3", .reg = Holding::OUT3, .format = F::Int},
            {.text = 2, .key = "CON3", .reg = Holding::CON3, .format = F::Int},
            {.text = 3, .key = "HYS3", .reg = Holding::HYS3, .format = F::Pv},
            {.text = 4, .key = "HYN3", .reg = Holding::HYN3, .format = F::Int},
            {.text = 5, .key = "TM3", .reg = Holding::TM3, .format = F::D1},
            {.text = 6, .key = "LOU3", .reg = Holding::LOU3, .format = F::Int},
            {.text = 7, .key = "ALS3", .reg = Holding::ALS3, .format = F::Int},
            {.text = 8, .key = "ALT3", .reg = Holding::ALT3, .format = F::Int},
            {.text = 9, .key = "ALH3", .reg = Holding::ALH3, .format = F::Hysteresis3},
            {.text = 10, .key = "AON3", .reg = Holding::AON3, .format = F::Int},
            {.text = 11, .key = "AOF3", .reg = Holding::AOF3, .format = F::Int},
        }},
        // The general section's title and first two descriptions are the general page's own.
        {.table = TextTable::GennPage, .title = 0, .level = Level::Technician, .entries = {
            {.text = 16, .key = "LDEF", .reg = Holding::ldEF, .format = F::Int, .table = TextTable::GennPage},
            {.text = 17, .key = "AFLT", .reg = Holding::aflt, .format = F::Int, .table = TextTable::GennPage},
            {.text = 1, .key = "SU-L", .reg = Holding::SU_L, .format = F::Pv, .table = TextTable::Genn},
            {.text = 2, .key = "SU-U", .reg = Holding::SU_U, .format = F::Pv, .table = TextTable::Genn},
            {.text = 3, .key = "SUL2", .reg = Holding::SUL2, .format = F::Module, .table = TextTable::Genn},
            {.text = 4, .key = "SUU2", .reg = Holding::SUU2, .format = F::Module, .table = TextTable::Genn},
            {.text = 13, .key = "ULTT", .reg = Holding::ULTT, .format = F::Int, .table = TextTable::Genn},
            {.text = 14, .key = "ULHY", .reg = Holding::ULHY, .format = F::D1, .table = TextTable::Genn},
        }},
        {.table = TextTable::Genn, .title = 5, .level = Level::Technician, .entries = {
            {.text = 6, .key = "SADR", .reg = Holding::SADR, .format = F::Int},
            {.text = 7, .key = "BAUD", .reg = Holding::BAUD, .format = F::Int},
            {.text = 8, .key = "PRTY", .reg = Holding::PRTY, .format = F::Int},
            {.text = 9, .key = "STPB", .reg = Holding::STPB, .format = F::Int},
        }},
        {.table = TextTable::Genn, .title = 10, .level = Level::Password, .entries = {
            {.text = 11, .key = "OPPS", .reg = Holding::OPPS, .format = F::Int},
            {.text = 12, .key = "TCPS", .reg = Holding::TCPS, .format = F::Int},
        }},
    };
    // clang-format on
    return all;
}

// Picks the table, looks up the UTF-8 text and converts it. A text that cannot be found becomes an
// empty string instead of an error, so a gap in the translations does not stop the build.
QString text(TextTable table, int language, int entry, const PageTextSources& sources)
{
    // Stays null if no case assigns it, which the return below turns into an empty string.
    const char* s = nullptr;
    switch (table) {
    // Section shares the case of ParameterList. buildParameterList replaces the marker with the
    // section's own table before it calls this function, so the marker is not resolved here.
    case TextTable::Section:
    case TextTable::ParameterList: s = tableText(ParameterListTexts, language, entry); break;
    case TextTable::Pid: s = tableText(PidListTexts, language, entry); break;
    case TextTable::Io1: s = tableText(Io1ListTexts, language, entry); break;
    case TextTable::Io2: s = tableText(Io2ListTexts, language, entry); break;
    case TextTable::Io3: s = tableText(Io3ListTexts, language, entry); break;
    case TextTable::Genn: s = tableText(GennListTexts, language, entry); break;
    // The lookup pointers default to null in PageTextSources, so they are tested before the call.
    // A caller that supplies no input page texts still gets the section, with empty title and
    // descriptions.
    case TextTable::InputPage: s = sources.inputPage ? sources.inputPage(language, entry) : nullptr; break;
    case TextTable::GennPage: s = sources.gennPage ? sources.gennPage(language, entry) : nullptr; break;
    }
    // The caller appends the result even when it is empty. An entry therefore takes two lines in
    // any case, and the KEY=value line keeps its place after the description line.
    return s ? QString::fromUtf8(s) : QString();
}

// Tells whether an entry belongs in the list for this device version. With the default
// deviceVersion of 0 the two version ranges are not met, and COEF, LPAd and uPAd drop out of the
// input section.
bool gateOpen(Gate gate, int version)
{
    switch (gate) {
    case Gate::Always: return true;
    case Gate::Versions9To18: return ControllerState::versionIn(version, 9, 18);
    case Gate::Versions15To18: return ControllerState::versionIn(version, 15, 18);
    }
    // Reached just for a value outside the enumerators. There is no default case, so a compiler
    // can warn when a new gate is added without being handled.
    return false;
}

// Shared path for values with decimals. The parameter is a signed 16-bit word, so negative
// settings keep their sign; a caller must not pass the unsigned raw word widened to int.
QString formatted(int decimals, std::int16_t word)
{
    // A float represents every 16-bit integer exactly, so the conversion loses nothing before
    // formatting.
    return QString::fromStdString(formatValue(decimals, float(word)));
}

} // namespace

// A failed read does not end the function: it is noted in allRead and the remaining reads go on,
// so the settings are as complete as the link allows even when false is returned. versionGated is
// not touched here; the caller has to set it, or the CT alarm rule is applied with false.
bool readListSettings(RegisterIo& io, ListSettings& settings)
{
    bool allRead = true;
    int value = 0;
    if (readOne(io, true, Input::PvDecimals, value))
        settings.pvDecimals = value;
    else
        allRead = false;
    // Must come after the PV read and before the alarm loop, which overwrites single elements.
    // With PV decimals 1, module decimals 2 and just alarm 2 measured by the module, the array
    // goes from {1, 1, 1} to {1, 2, 1}. After a failed PV read the cached value is spread instead.
    settings.alarmDecimals.fill(settings.pvDecimals);
    if (readOne(io, true, Input::ModuleDecimals, value))
        settings.moduleDecimals = value;
    else
        allRead = false;
    if (readOne(io, true, Input::ModuleCodes, value)) {
        // The cast keeps the 16 bits of the word and drops any sign extension before the two codes
        // are taken from it.
        const ModuleCodes codes = decodeModuleCodes(std::uint16_t(value));
        settings.moduleCodeIO1 = codes.io1;
        settings.moduleCodeIO2 = codes.io2;
    } else {
        // The old codes are not kept, unlike the decimals. With no module known, none of the alarm
        // chains applies below, so the loop reads nothing more and the three alarms stay at the PV
        // decimals.
        settings.moduleCodeIO1 = ModuleCode::None;
        settings.moduleCodeIO2 = ModuleCode::None;
        allRead = false;
    }
    // Alarm 1 can be measured by a module in IO2, alarm 2 by one in IO1,
    // alarm 3 by one in either slot.
    const bool io1Analog = settings.moduleCodeIO1 == ModuleCode::AnalogInput;
    const bool io2Analog = settings.moduleCodeIO2 == ModuleCode::AnalogInput;
    // With an analog input module in IO1 alone this is {false, true, true}: the chain of alarm 1
    // is not read at all, those of alarms 2 and 3 are. Index 0 stands for alarm 1.
    const bool chainApplies[3] = {io2Analog, io1Analog, io1Analog || io2Analog};
    for (int alarm = 0; alarm < 3; ++alarm) {
        if (!chainApplies[alarm])
            continue;
        const AlarmChain& chain = AlarmChains[alarm];
        int function = 0;
        int logicFunction = 0;
        int sensor = 0;
        // The || stops at the first failed read, so the rest of that chain is not requested. The
        // continue then moves on to the next alarm, whose chain is still tried.
        if (!readOne(io, false, chain.function, function) || !readOne(io, false, chain.logicFunction, logicFunction) ||
            !readOne(io, false, chain.sensor, sensor)) {
            allRead = false;
            continue;
        }
        // A chain that was read but does not match is an ordinary result, so allRead stays as it
        // is and the alarm keeps the PV decimals.
        if (function != 2 || logicFunction != 0 || sensor != 1)
            continue;
        // The register is read again for each matching alarm; settings.moduleDecimals is not
        // reused. If this read fails the alarm stays at the PV decimals, even when the earlier
        // read of the same register succeeded.
        if (readOne(io, true, Input::ModuleDecimals, value))
            settings.alarmDecimals[std::size_t(alarm)] = value;
        else
            allRead = false;
    }
    // Chains skipped because no suitable module is fitted do not count as failures.
    return allRead;
}

// Formats one word from the image and the settings alone, without asking the controller. For alarm
// values and hysteresis the result also depends on other registers of the image, such as the
// sensor selection and the alarm type, so the image has to be complete and not just hold the word
// of reg. reg must be a valid index of the image.
QString listValueText(ListFormat format, int reg, const ParameterImage& image, const ListSettings& settings)
{
    // The word is kept in two forms: raw is unsigned for the automatic marker, word is signed for
    // display. A register holding 65535 is 65535 in raw and -1 in word.
    const std::uint16_t raw = image[std::size_t(reg)];
    const std::int16_t word = std::int16_t(raw);
    auto wordOf = [&](int r) { return int(std::int16_t(image[std::size_t(r)])); };
    // Looks at the slot and the sensor selection alone. The alarm value rule below also passes on
    // the function and logic function registers, so the two can decide differently for the same
    // alarm.
    auto moduleMeasures = [&](int sensorReg, bool analogSlot) { return analogSlot && wordOf(sensorReg) == 1; };
    const bool io1Analog = settings.moduleCodeIO1 == ModuleCode::AnalogInput;
    const bool io2Analog = settings.moduleCodeIO2 == ModuleCode::AnalogInput;
    const int pvDecimals = settings.pvDecimals;
    const int moduleDecimals = settings.moduleDecimals;
    // The range check stores a CT alarm's set value and hysteresis in tenths,
    // whatever the process value's decimals; the module rule goes first.
    const ModuleCodes codes{settings.moduleCodeIO1, settings.moduleCodeIO2};
    // Takes the alarm as 0 to 2, like the arrays it indexes. The alarm type comes from the image,
    // the module codes and the version flag from the settings.
    auto ctAlarm = [&](int alarm) {
        return AlarmRule::ctAlarm(alarm, codes, settings.versionGated, wordOf(AlarmRule::TypeRegisters[alarm]));
    };
    // Chooses the decimals of an alarm set value. Whether the module measures the alarm is decided
    // from the image, while the decimals in alarmDecimals come from the chain read from the
    // controller, so image and settings should describe the same state of the device.
    auto alarmValue = [&](int alarm) {
        const AlarmChain& chain = AlarmChains[alarm];
        const bool module = AlarmRule::measuresModule(alarm, codes, wordOf(chain.function), wordOf(chain.logicFunction),
                                                      wordOf(chain.sensor));
        // The CT decimals apply when the module does not measure the alarm and the CT rule holds;
        // otherwise the alarm's own decimals are used. Since && stops early, the CT rule is not
        // consulted for an alarm the module measures.
        return formatted(!module && ctAlarm(alarm) ? AlarmRule::CtDecimals : settings.alarmDecimals[std::size_t(alarm)],
                         word);
    };
    // Works in the same order as the alarm value, but takes the module decimals straight from the
    // settings and falls back to the PV decimals, not to alarmDecimals. The caller passes the slot
    // to look at, because it differs from alarm to alarm.
    auto hysteresis = [&](int alarm, int sensorReg, bool analogSlot) {
        // Returning here gives the module precedence: a hysteresis that also meets the CT rule is
        // still shown with the module decimals.
        if (moduleMeasures(sensorReg, analogSlot))
            return formatted(moduleDecimals, word);
        return formatted(ctAlarm(alarm) ? AlarmRule::CtDecimals : pvDecimals, word);
    };
    // There is no default case, so a compiler can point out a format that was added to ListFormat
    // but not handled here.
    switch (format) {
    case ListFormat::Pv: return formatted(settings.pvDecimals, word);
    case ListFormat::Module: return formatted(settings.moduleDecimals, word);
    case ListFormat::D1: return formatted(1, word);
    case ListFormat::D3: return formatted(3, word);
    case ListFormat::Alarm1: return alarmValue(0);
    case ListFormat::Alarm2: return alarmValue(1);
    case ListFormat::Alarm3: return alarmValue(2);
    // Prints the signed word, so a register holding 65535 appears as -1 and values above 32767
    // come out negative.
    case ListFormat::Int: return QString::number(word);
    case ListFormat::Time: return QString::fromStdString(packedTimeText(word));
    case ListFormat::Ar:
        // The test needs the unsigned raw word, because 65535 would be -1 in word. Any other value
        // is formatted as an ordinary PV number.
        return isAutomaticAr(raw) ? QString::fromLatin1(AutomaticArText) : formatted(settings.pvDecimals, word);
    // The slots are crossed: alarm 1 looks at IO2, alarm 2 at IO1, and alarm 3 at either. This has
    // to match chainApplies in readListSettings, or value and hysteresis of an alarm would follow
    // different modules.
    case ListFormat::Hysteresis1: return hysteresis(0, Holding::ALS1, io2Analog);
    case ListFormat::Hysteresis2: return hysteresis(1, Holding::ALS2, io1Analog);
    case ListFormat::Hysteresis3: return hysteresis(2, Holding::ALS3, io1Analog || io2Analog);
    }
    // For a format outside the enumerators the entry ends up as its key and the equals sign with
    // nothing after it.
    return QString();
}

// Walks the section table in order and appends a title, two lines per entry and an empty line. For
// an operator list this makes 90 lines: 2 for the header, 4 titles, 40 entries of 2 lines, and 4
// empty lines. Missing texts do not change that count.
QStringList buildParameterList(const ParameterImage& image, const ListOptions& options, const ListSettings& settings,
                               const PageTextSources& texts)
{
    // Used for titles and descriptions. The header line takes options.headerLanguage instead, so
    // it may be in another language than the rest of the list.
    const int language = languageIndex(options.language);
    QStringList lines;
    lines.append(QString::fromUtf8(
        tableText(options.technician ? TechnicianListHeaders : OperatorListHeaders, options.headerLanguage)));
    lines.append(QString());
    for (const Section& section : sections()) {
        // Removes the password section from operator lists as well, since its level is not
        // Operator either. Write access without the technician option therefore adds nothing.
        if (section.level != Level::Operator && !options.technician)
            continue;
        // Checked before the title is appended, so a list without write access shows no trace of
        // this section.
        if (section.level == Level::Password && !options.writeAccess)
            continue;
        lines.append(text(section.table, language, section.title, texts));
        for (const Entry& entry : section.entries) {
            // Checked before either line of the entry is appended, so a description cannot be left
            // without its value.
            if (!gateOpen(entry.gate, options.deviceVersion))
                continue;
            // Lets one section mix tables. In the general section LDEF is described from the
            // general page's texts and SU-L from the Genn table, while an entry left at Section
            // takes the table of its section.
            const TextTable table = entry.table == TextTable::Section ? section.table : entry.table;
            lines.append(text(table, language, entry.text, texts));
            // The key is joined to the value without spaces, also when the value is empty.
            lines.append(QString::fromLatin1(entry.key) + QLatin1Char('=') +
                         listValueText(entry.format, entry.reg, image, settings));
        }
        // The password section ends the list.
        if (section.level != Level::Password)
            lines.append(QString());
    }
    return lines;
}
