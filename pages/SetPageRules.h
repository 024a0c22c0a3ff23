#pragma once
// The set page's rows, texts and decisions, free of widgets.
#include "pages/RowSpec.h"
#include "platform/Language.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace SetPageRules {

// Rows in the order of the page table; the value is the index in rows().
// clang-format off
enum Row {
    PSEt, ALr1, ALr2, ALr3,
    TUNN, ATTN, AUTO, RSSL, BPLT, ULSL, LTCC,
    TDSP, BDSP,
    STRA, RSTO, RSTY,
    PU_1, // then TR-1, TS-1, PU-2 ... TS-8
    RowCount = PU_1 + 24
};
// clang-format on
inline constexpr Row segmentRow(int segment, int k)
{
    return Row(PU_1 + 3 * (segment - 1) + k);
} // k: 0 PU, 1 TR, 2 TS

// The four tab sheets; a row's RowSpec::group is its tab.
enum Tab { SetTab, RunTab, DisplayTab, RampTab, TabCount };
// Entries of SetPageTexts for the tab captions and the window caption.
inline constexpr std::array<int, TabCount> TabTextEntries = {0, 5, 11, 14};

const std::vector<RowSpec>& rows();

inline constexpr int TextCount = 45;
inline constexpr int ItemCount = 14;
inline constexpr int WrongFileItem = 0;
extern const char* const SetPageTexts[LanguageCount][TextCount];
extern const char* const SetPageItems[LanguageCount][ItemCount];
extern const char* const SetPageTdspItems[LanguageCount];

// Alarm rows 0..2 (ALr1..ALr3): shown when their output is a logic output
// (function 2) used as alarm (logic function 0); ALr1 and ALr2 also need a
// switching module in slot IO1 or IO2.
bool alarmShown(int alarm, int moduleIO1, int moduleIO2, int function, int logicFunction);
// What gates the alarm rows: the function and the logic-output function of
// outputs 1..3 (OUT1 and LOU1 for ALr1, ...).
struct AlarmOutput {
    int function = 0;
    int logicFunction = 0;
    bool operator==(const AlarmOutput&) const = default;
};
// The alarm rows the configuration shows: the read's and the list load's.
std::array<bool, 3> alarmRowsShown(int moduleIO1, int moduleIO2, const std::array<AlarmOutput, 3>& outputs);
// The alarm outputs of a list: the integer under each key (OUT1, LOU1, ...),
// else the one given.
std::array<AlarmOutput, 3> listAlarmOutputs(const QStringList& lines, const std::array<AlarmOutput, 3>& otherwise);
// Whether an alarm may measure an analog input module, so that its decimals
// are worth reading: ALr1 looks at IO2, ALr2 at IO1, ALr3 at either.
bool alarmModuleTest(int alarm, int moduleIO1, int moduleIO2);
// The alarm measures the module input (logic output, alarm function, sensor 1).
bool alarmMeasuresModule(int function, int logicFunction, int sensorSelection);
// Tops of the shown alarm rows, stacked from firstTop in the order ALr1..ALr3;
// hidden rows get none.
std::array<std::optional<int>, 3> alarmTops(int firstTop, const std::array<bool, 3>& shown,
                                            const std::array<int, 3>& heights);

// The ULSL row belongs to a switching module of code 0 in IO1.
inline bool ulslApplies(int moduleIO1)
{
    return moduleIO1 == 0;
}

bool hasSecondSensor(int moduleIO1, int moduleIO2);
bool hasCtModule(bool versionGated, int moduleIO1, int moduleIO2);

// TDSP: the designed items, the items after a read, and the read clamp.
extern const char* const TdspFormItems[3];
extern const char* const TdspItems[2];
int tdspIndex(int value, bool secondSensor);

// BDSP: items are SetPageItems entries; the register holds the display code
// (0 local SV, 1 power, 2 ramp/soak, 3 second sensor, 4 CT current), and the
// CT item stands at index 3 when the second-sensor item is left out. A code
// whose item is not offered selects none (-1 or an index beyond the items),
// never another item.
std::vector<int> bdspItemEntries(bool secondSensor, bool ctModule);
int bdspIndex(int code, bool secondSensor);                    // read clamp
int bdspCode(int index, bool secondSensor, bool ctModule);     // write
int bdspListIndex(int code, bool secondSensor, bool ctModule); // list load, unclamped

// Rows a write sends, in order: the whole page (no tab) or one tab; LTCC only
// for device versions 9..18.
std::vector<Row> writeOrder(std::optional<Tab> tab, bool versionGated);

} // namespace SetPageRules
