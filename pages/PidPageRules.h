#pragma once
// The PID page's rows and decisions, free of widgets.
#include "pages/PidPageTexts.h"
#include "pages/RowSpec.h"

#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace PidPageRules {

// Rows in register order (69..90); the value is the index in rows().
// clang-format off
enum Row {
    P_HT, I_HT, D_HT, CT_H, OLLH, OULH, OLTH,
    CCOE, P_CL, I_CL, D_CL, CT_C, OLLC, OULC, OLTC,
    AR, SUOF, POFS, POSS, STRN, O_DB, SBOU,
    RowCount
};
// clang-format on
inline constexpr int FirstRegister = 69; // P-HT
inline constexpr int registerOf(Row r)
{
    return FirstRegister + r;
}

const std::vector<RowSpec>& rows();

// The edit column; the AR row shares it between the automatic-AR box at its
// left edge and a narrower AR edit.
inline constexpr int EditorLeft = 420;
inline constexpr int EditWidth = 102;
inline constexpr int ArBoxWidth = 56;
inline constexpr int NarrowArWidth = EditWidth - ArBoxWidth;

// What one output runs, as the page works it out on each read.
struct OutputRole {
    bool heating = false; // PID heating
    bool cooling = false; // PID cooling
    bool operator==(const OutputRole&) const = default;
};

// How an output's role is found from the module code of its slot (output 3
// is a fixed switching output).
// clang-format off
enum class RoleSource {
    NoModule,      // code 14: no PID
    Switching,     // codes 0 and 8: OUT and CON registers
    AnalogOutput,  // code 4: the OUA register
    Other,         // inputs and unknown codes: the previous read's role stands
};
// clang-format on
RoleSource roleSource(int moduleCode);

// A switching output: PID when CON is not 0, heating for OUT 0, cooling for
// OUT 1. A failed read (no values) counts as no PID.
struct OutCon {
    int out = 0;
    int con = 0;
};
OutputRole switchingRole(std::optional<OutCon> read);
// An analog output: heating for OUA 0, cooling for OUA 1; a failed read keeps
// the previous role.
OutputRole analogRole(std::optional<int> oua, OutputRole previous);
// One output's role from its slot's module code (output 3: code 0), reading
// only what that code calls for through the callbacks (each gives nothing
// when its read failed). NoModule clears; Other keeps the previous role.
OutputRole decideRole(int moduleCode, OutputRole previous, const std::function<std::optional<OutCon>()>& readOutCon,
                      const std::function<std::optional<int>()>& readOua);

// What decides the roles of outputs 1..3: OUT and CON of each output, OUA of
// the analog outputs in IO1 and IO2; none where a value is not known (a read
// failed).
struct OutputSelections {
    std::array<std::optional<OutCon>, 3> outCon{};
    std::array<std::optional<int>, 2> oua{};
};
// The roles of outputs 1..3 from the module codes of IO1 and IO2 (output 3
// is a fixed switching output), each asking only for the values its code
// calls for: the read reads them, the list load takes them from the list.
// outCon is asked with the output 0..2, oua with 0..1.
std::array<OutputRole, 3> outputRoles(int moduleIO1, int moduleIO2, const std::array<OutputRole, 3>& previous,
                                      const std::function<std::optional<OutCon>(int)>& outCon,
                                      const std::function<std::optional<int>(int)>& oua);
// The selections of a list: the integer under each key (OUT1, CON1, OUA1, ...),
// else the one given.
OutputSelections listSelections(const QStringList& lines, const OutputSelections& otherwise);

// The four row layouts.
enum class Layout { HeatCool, Heat, Cool, NoPid };
Layout layoutFor(const std::array<OutputRole, 3>& roles);
// The rows of a layout, top to bottom.
const std::vector<Row>& layoutRows(Layout layout);
inline bool layoutHasAr(Layout layout)
{
    return layout != Layout::NoPid;
}

} // namespace PidPageRules
