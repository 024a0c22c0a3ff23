/*
 * Decides which outputs run PID heating or cooling and which rows the page shows for them, and
 * holds the row table the page is built from. A module code picks the source of an output's role,
 * the caller's callbacks supply the values, and the three roles together pick a layout. The
 * callbacks let one set of rules serve both a device read, which fetches values only when asked,
 * and a list load, which has them ready. Nothing is kept between calls except the constant tables,
 * so the caller passes in the previous roles and selections.
 */
#include "pages/PidPageRules.h"

#include "paramset/ParameterList.h"

#include "rules/AutomaticAr.h"
#include "rules/ControllerState.h"
#include "rules/Registers.h"

namespace PidPageRules {

namespace {

// Digits goes with the rows of 0 fixed decimals, Comma with the rest. Typing 12,5 gives 12.5 in
// P-HT but 125 in I-HT, because the comma first becomes a point and Digits then drops it.
constexpr KeyFilter Comma = KeyFilter::Comma;
constexpr KeyFilter Digits = KeyFilter::Digits;

} // namespace

// Display: one decimal, integer, or the process value's decimals in
// FormatValue's form (also at 0 decimals).
const std::vector<RowSpec>& rows()
{
    // Fields left out of a row keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    // clang-format off
    static const std::vector<RowSpec> table = {
        {.key = "P-HT", .reg = Holding::P_HT, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 1},
        {.key = "I-HT", .reg = Holding::I_HT, .width = EditWidth, .maxLength = 6, .decimals = 0,                                      .filter = Digits, .textEntry = 2},
        {.key = "D-HT", .reg = Holding::D_HT, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 3},
        {.key = "CT-H", .reg = Holding::CT_H, .width = EditWidth, .maxLength = 6, .decimals = 0,                                      .filter = Digits, .textEntry = 4},
        {.key = "OLLH", .reg = Holding::OLLH, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 5},
        {.key = "OULH", .reg = Holding::OULH, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 6},
        {.key = "OLTH", .reg = Holding::OLTH, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 7},
        {.key = "CCOE", .reg = Holding::CCOE, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 8},
        {.key = "P-CL", .reg = Holding::P_CL, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 9},
        {.key = "I-CL", .reg = Holding::I_CL, .width = EditWidth, .maxLength = 6, .decimals = 0,                                      .filter = Digits, .textEntry = 10},
        {.key = "D-CL", .reg = Holding::D_CL, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 11},
        {.key = "CT-C", .reg = Holding::CT_C, .width = EditWidth, .maxLength = 6, .decimals = 0,                                      .filter = Digits, .textEntry = 12},
        {.key = "OLLC", .reg = Holding::OLLC, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 13},
        {.key = "OULC", .reg = Holding::OULC, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 14},
        {.key = "OLTC", .reg = Holding::OLTC, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 15},
        {.key = "AR",   .reg = Holding::AR,   .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Pv, .alwaysFormat = true, .filter = Comma,  .textEntry = 16, .companion = {.name = "AUTOMATIC_AR_CHECK", .caption = AutomaticArText, .left = EditorLeft, .width = ArBoxWidth}},
        {.key = "SUOF", .reg = Holding::SUOF, .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Pv, .alwaysFormat = true, .filter = Comma,  .textEntry = 17},
        {.key = "POFS", .reg = Holding::POFS, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 18},
        {.key = "POSS", .reg = Holding::POSS, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 19},
        {.key = "STRN", .reg = Holding::STRN, .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Pv, .alwaysFormat = true, .filter = Comma,  .textEntry = 20},
        {.key = "O-DB", .reg = Holding::O_DB, .width = EditWidth, .maxLength = 6, .decimalsFrom = RowDecimals::Pv, .alwaysFormat = true, .filter = Comma,  .textEntry = 21},
        {.key = "SBOU", .reg = Holding::SBOU, .width = EditWidth, .maxLength = 6, .decimals = 1,                                      .filter = Comma,  .textEntry = 22},
    };
    // clang-format on
#pragma GCC diagnostic pop
    return table;
}

RoleSource roleSource(int moduleCode)
{
    if (moduleCode == ModuleCode::None)
        return RoleSource::NoModule;
    if (ModuleCode::isSwitching(moduleCode))
        return RoleSource::Switching;
    if (moduleCode == ModuleCode::AnalogOutput)
        return RoleSource::AnalogOutput;
    // A code not known here is no failure and clears nothing; in decideRole it leads to the
    // previous role.
    return RoleSource::Other;
}

OutputRole switchingRole(std::optional<OutCon> read)
{
    if (!read || read->con == 0)
        return {};
    // An OUT above 1 gives neither role even with CON set: OUT 1 with CON 1 is cooling, OUT 2 with
    // CON 1 is no PID.
    return {.heating = read->out == 0, .cooling = read->out == 1};
}

OutputRole analogRole(std::optional<int> oua, OutputRole previous)
{
    if (!oua)
        return previous;
    // Once a value is there, the previous role no longer counts: an output that was heating and
    // now reads OUA 2 ends with neither role.
    return {.heating = *oua == 0, .cooling = *oua == 1};
}

OutputRole decideRole(int moduleCode, OutputRole previous, const std::function<std::optional<OutCon>()>& readOutCon,
                      const std::function<std::optional<int>()>& readOua)
{
    // At most one callback runs, and none for NoModule and Other. On a device read each call is
    // traffic to the controller, so neither may be called ahead of the switch.
    switch (roleSource(moduleCode)) {
    case RoleSource::NoModule: return {};
    case RoleSource::Switching: return switchingRole(readOutCon());
    case RoleSource::AnalogOutput: return analogRole(readOua(), previous);
    case RoleSource::Other: break;
    }
    return previous;
}

std::array<OutputRole, 3> outputRoles(int moduleIO1, int moduleIO2, const std::array<OutputRole, 3>& previous,
                                      const std::function<std::optional<OutCon>(int)>& outCon,
                                      const std::function<std::optional<int>(int)>& oua)
{
    const int codes[3] = {moduleIO1, moduleIO2, ModuleCode::SwitchingA};
    std::array<OutputRole, 3> roles;
    // With IO1 code 0, IO2 code 4, OUT1 0, CON1 1, OUA2 1 and CON3 0, the roles are heating,
    // cooling and none. The test k < 2 keeps output 3 from indexing the callers' two OUA entries.
    for (int k = 0; k < 3; ++k)
        roles[std::size_t(k)] = decideRole(
            codes[k], previous[std::size_t(k)], [&] { return outCon(k); },
            [&] { return k < 2 ? oua(k) : std::nullopt; });
    return roles;
}

OutputSelections listSelections(const QStringList& lines, const OutputSelections& otherwise)
{
    // Keys count outputs from 1, so output 0 looks up OUT1. A key that gives no integer falls back
    // to the known value, which may itself be empty.
    auto listed = [&](const char* key, int output, std::optional<int> known) {
        const std::optional<int> value =
            listInteger(listValue(lines, QString::fromLatin1(key) + QString::number(output + 1)));
        return value ? value : known;
    };
    OutputSelections s;
    for (int k = 0; k < 3; ++k) {
        const std::optional<OutCon>& known = otherwise.outCon[std::size_t(k)];
        // OUT and CON fall back one by one: a list with OUT1 = 1 but no CON1, after a read of OUT1
        // = 0 and CON1 = 1, yields 1 and 1, which is cooling. If either stays unknown the pair is
        // left empty, and switchingRole takes that as no PID.
        const std::optional<int> out = listed("OUT", k, known ? std::optional(known->out) : std::nullopt);
        const std::optional<int> con = listed("CON", k, known ? std::optional(known->con) : std::nullopt);
        if (out && con)
            s.outCon[std::size_t(k)] = OutCon{.out = *out, .con = *con};
    }
    for (int k = 0; k < 2; ++k)
        s.oua[std::size_t(k)] = listed("OUA", k, otherwise.oua[std::size_t(k)]);
    return s;
}

Layout layoutFor(const std::array<OutputRole, 3>& roles)
{
    bool heating = false;
    bool cooling = false;
    // One output is enough for each side, so heating on output 1 and cooling on output 3 give
    // HeatCool.
    for (const OutputRole& r : roles) {
        heating = heating || r.heating;
        cooling = cooling || r.cooling;
    }
    if (heating && cooling)
        return Layout::HeatCool;
    if (heating)
        return Layout::Heat;
    if (cooling)
        return Layout::Cool;
    return Layout::NoPid;
}

const std::vector<Row>& layoutRows(Layout layout)
{
    // The vectors are static because the function returns a reference to one of them. Heat and
    // Cool share the tail from AR to SBOU and have 14 and 15 rows; HeatCool has all 22.
    static const std::vector<Row> heatCool = {P_HT, I_HT, D_HT, CT_H, OLLH, OULH, OLTH, CCOE, P_CL, I_CL, D_CL,
                                              CT_C, OLLC, OULC, OLTC, AR,   SUOF, POFS, POSS, STRN, O_DB, SBOU};
    static const std::vector<Row> heat = {P_HT, I_HT, D_HT, CT_H, OLLH, OULH, OLTH,
                                          AR,   SUOF, POFS, POSS, STRN, O_DB, SBOU};
    static const std::vector<Row> cool = {CCOE, P_CL, I_CL, D_CL, CT_C, OLLC, OULC, OLTC,
                                          AR,   SUOF, POFS, POSS, STRN, O_DB, SBOU};
    // AR is absent here and layoutHasAr excludes just this layout, so the two must change
    // together.
    static const std::vector<Row> noPid = {O_DB, SBOU};
    switch (layout) {
    case Layout::HeatCool: return heatCool;
    case Layout::Heat: return heat;
    case Layout::Cool: return cool;
    case Layout::NoPid: break;
    }
    return noPid;
}

} // namespace PidPageRules
