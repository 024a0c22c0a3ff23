#pragma once
// What the switching outputs of the module slots and output 3 share: the row
// shapes, the description of each output, the logic-output and alarm-type
// lists with their read clamps, and the layout decisions. Free of widgets.
#include "pages/RowSpec.h"
#include "rules/ControllerState.h"
#include "rules/Registers.h"

#include <array>
#include <vector>

// Row layouts of the output and module pages; output 3 uses the first four.
// clang-format off
enum class Layout {
    None,
    PidOutput,
    OnOffOutput,
    LogicOutput,
    AlarmOutput,
    AnalogOutput,
    Retransmission,
    TcInput,
    RtdInput,
    LinearInput,
    TwoPointInput,
    LogicInput,
    CtInput,
};
// clang-format on

namespace SwitchingOutput {

// The rows of a switching output, in page order.
enum Row { OUT, CON, HYS, HYN, TM, LOU, ALS, ALT, ALH, AON, AOF, RowCount };

// Shapes of the rows; each page adds its key, register, caption and items.
inline constexpr int ComboWidth = 210;
inline constexpr int ShortComboWidth = 120;
inline constexpr int EditWidth = 64;
inline constexpr int ValueLength = 6; // HYS, TM, ALH
inline constexpr int DelayLength = 4; // AON, AOF
inline constexpr Clamp OutClamp{.lo = 0, .hi = 2, .fallback = 2};
inline constexpr Clamp ConClamp{.lo = 0, .hi = 1, .fallback = 1};
inline constexpr Clamp HynClamp{.lo = 0, .hi = 1, .fallback = 1};
inline constexpr Clamp AlsClamp{.lo = 0, .hi = 1, .fallback = 1};
inline const std::vector<ItemRef> ConItems = {{.text = "On/Off"}, {.text = "PID"}};
// Hysteresis modes as output 1 and output 3 name them, and as output 2 does.
inline const std::vector<ItemRef> HynItems = {{.text = "0-SV±(HYS/2)"}, {.text = "1-SV, SV±HYS"}};
inline const std::vector<ItemRef> HynItemsAnd = {{.text = "0-SV±(HYS/2)"}, {.text = "1-SV and SV±HYS"}};

// A combo list as offsets into a page's run of items, and the index a read
// selects: -1 when the clamped value lies at or beyond the list's end.
struct ItemChoice {
    std::vector<int> items;
    int selected = -1;
};
inline int selectionWithin(int index, std::size_t count)
{
    return index >= 0 && std::size_t(index) < count ? index : -1;
}

// Logic-output functions, offsets from "Alarm Output": 0 alarm output,
// 1 manual/automatic, 2 sensor break, 3 PV out of range, 4 ramp/soak ended
// (versions 9..18), 5 and 6 the analog input's sensor break and PV out of
// range (an analog input module where the page looks). A left-out item moves
// the later ones up.
std::vector<int> logicOutputItems(bool versionGated, bool analogInput);
Clamp logicOutputClamp(bool analogInput);
int logicOutputIndex(int value, bool analogInput); // the clamp applied
ItemChoice logicOutputChoice(int value, bool versionGated, bool analogInput);

// Alarm types, offsets from "Process high alarm": 0 process high, 1 process
// low, 2..5 the deviation alarms, 6 the CT alarm. An alarm measuring the
// analog input module offers the two process alarms only; the CT alarm needs
// versions 9..18 and a CT module where the page looks.
std::vector<int> alarmTypeItems(bool moduleSensor, bool versionGated, bool ctModule);
Clamp alarmTypeClamp(bool moduleSensor);
int alarmTypeIndex(int value, bool moduleSensor); // the clamp applied
ItemChoice alarmTypeChoice(int value, bool moduleSensor, bool versionGated, bool ctModule);
// The alarm sensor picked: the list for the sensor, and the alarm type kept
// across the rebuild (item 0 when the module sensor cannot keep it).
ItemChoice alarmSensorChanged(int keptAlarmType, int sensorIndex, bool versionGated, bool ctModule);

// A run of holding registers read in one request.
struct Block {
    int first = 0;
    int count = 1;
};

// A control action other than on/off and PID: no layout on the slot pages,
// the on/off layout on output 3.
enum class OtherControl { NoLayout, OnOff };

// Everything in which the switching outputs of slot IO1, slot IO2 and output 3
// differ.
struct OutputDescription {
    // The alarm the alarm rows serve, numbered as AlarmRule numbers them: 0 and
    // 1 those of the slots (each looks at the other slot), 2 that of output 3
    // (either slot).
    int alarm = 0;
    // Where each row stands in the page's table.
    std::array<int, RowCount> rows{};
    Block switching;     // OUT..ALH
    Block delays;        // AON, AOF
    Block outputControl; // OUT, CON again, for the layout
    // Slots of TForm1::OutputConfig written by the read.
    ControllerState::OutputSlot outSlot = ControllerState::OUT1;
    ControllerState::OutputSlot conSlot = ControllerState::CON1;
    // Items table entries where the built lists start; caption entry of the
    // latching box.
    int logicOutputFirstItem = 0;
    int alarmTypeFirstItem = 0;
    int latchText = 0;
    OtherControl otherControl = OtherControl::NoLayout;
    // A logic function picked lays the page out as an output function picked
    // does, or shows nothing for heating or cooling.
    bool logicPickedAsOutput = false;
    // The alarm types of the module sensor for any sensor item but 0, or for
    // item 1 only (with an analog input module where the alarm looks).
    bool anySensorButProcessIsModule = false;
    // A read whose alarm sensor read failed builds the alarm types for the
    // sensor box as it stands, or keeps the list.
    bool alarmTypesWithoutSensor = false;
    // The ALH write button clears this alarm's CT flag first.
    bool alarmHysteresisClearsCtFlag = false;
    ControllerState::CtAlarm ctFlag = ControllerState::CtAlarm1;
    // Every ALH write first hands the alarm sensor's index over to the range
    // message (TForm1::Alarm3SensorSelection).
    bool alarmSensorHandedOver = false;
};

// The modules where the output's alarm looks.
bool analogInputWatched(const OutputDescription& output, const ModuleCodes& codes);
bool ctModuleWatched(const OutputDescription& output, const ModuleCodes& codes);
// The alarm types of the module sensor are offered.
bool alarmTypesOfModule(const OutputDescription& output, int sensorIndex, const ModuleCodes& codes);
// A CT alarm: alarm type 6 with a CT module where the alarm looks, versions 9..18.
bool ctAlarm(const OutputDescription& output, int alarmType, const ModuleCodes& codes, bool versionGated);
// Decimals of the alarm hysteresis as the range check takes it: the module's
// for sensor item 1 with an analog input module where the alarm looks, tenths
// for a CT alarm, else the process value's.
int alarmHysteresisDecimals(const OutputDescription& output, int sensorIndex, int alarmType, bool versionGated,
                            const ModuleCodes& codes, int pvDecimals, int moduleDecimals);

// The lists of the read and of the alarm sensor picked, for the modules where
// the alarm looks.
ItemChoice logicOutputChoice(const OutputDescription& output, int value, bool versionGated, const ModuleCodes& codes);
ItemChoice alarmTypeChoice(const OutputDescription& output, int value, int sensorIndex, bool versionGated,
                           const ModuleCodes& codes);
ItemChoice alarmSensorChanged(const OutputDescription& output, int keptAlarmType, int sensorIndex, bool versionGated,
                              const ModuleCodes& codes);

// The layout of the output function, control action and logic function,
// stored values or selections alike (the read, the output function picked, a
// list load): a logic output (neither heating 0 nor cooling 1) is an alarm
// with logic function 0, else a logic output; heating or cooling is PID with
// control 1, on/off with control 0, and by the description with any other.
Layout outputLayout(const OutputDescription& output, int function, int control, int logicFunction);
// The control action picked: no layout for a logic output.
Layout controlChanged(const OutputDescription& output, int function, int control);
// The logic function picked.
Layout logicFunctionChanged(const OutputDescription& output, int function, int control, int logicFunction);

// Rows of the four output layouts from the top: the alarm sensor only with an
// analog input module where the page looks, the delays only for versions 9..18.
std::vector<Row> layoutRows(Layout layout, bool alarmSensorShown, bool versionGated);
std::vector<Row> layoutRows(const OutputDescription& output, Layout layout, const ModuleCodes& codes,
                            bool versionGated);

} // namespace SwitchingOutput
