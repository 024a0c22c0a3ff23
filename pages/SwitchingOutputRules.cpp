/*
 * Turns register values, combo selections and facts about the fitted modules into what a page
 * shows: a list of item offsets with the index to select, and a layout with its rows. For a list,
 * the value is clamped first and then checked against the length of the list built for the same
 * conditions. For a layout, the output function decides whether the control action or the logic
 * function counts, and the layout found is then expanded into rows. The functions keep no state,
 * so the caller must pass the same flags to calls that belong together.
 */
#include "pages/SwitchingOutputRules.h"

namespace SwitchingOutput {

// Builds the list from a fixed start of four and appends the conditional offsets in ascending
// order, so it has four to seven entries. With both flags set it is 0 to 6; with neither it ends
// at 3.
std::vector<int> logicOutputItems(bool versionGated, bool analogInput)
{
    std::vector<int> items = {0, 1, 2, 3};
    if (versionGated)
        items.push_back(4);
    // Offsets 5 and 6 depend on the same module, so they come and go as a pair. Without the
    // version item the list becomes 0, 1, 2, 3, 5, 6, where position 4 holds offset 5: position
    // and offset are equal only up to 3.
    if (analogInput) {
        items.push_back(5);
        items.push_back(6);
    }
    return items;
}

// The range depends on the analog input alone, not on the version. The upper bound can therefore
// exceed the last position of the list, which is why logicOutputChoice checks the length as well.
Clamp logicOutputClamp(bool analogInput)
{
    // With an analog input the fallback is 5, inside the range that only this case has; without
    // one it is 3, the last item present whatever the version.
    return analogInput ? Clamp{.lo = 0, .hi = 6, .fallback = 5} : Clamp{.lo = 0, .hi = 4, .fallback = 3};
}

int logicOutputIndex(int value, bool analogInput)
{
    return logicOutputClamp(analogInput).apply(value);
}

// Combines list and clamp for a value read from the controller. Both get the same analogInput, so
// that range and list describe the same module.
ItemChoice logicOutputChoice(int value, bool versionGated, bool analogInput)
{
    ItemChoice c;
    c.items = logicOutputItems(versionGated, analogInput);
    // The list has to be filled before this line, because its size is the limit. Without an analog
    // input and outside the gated versions, value 4 is within the clamp's 0 to 4 but the list has
    // only four items, so the selection becomes -1. Value 3 selects position 3.
    c.selected = selectionWithin(logicOutputIndex(value, analogInput), c.items.size());
    return c;
}

// The offsets stay contiguous from 0 in each variant, so position and offset are the same number
// here, unlike in the logic-output list.
std::vector<int> alarmTypeItems(bool moduleSensor, bool versionGated, bool ctModule)
{
    // The module sensor is decided first, so neither the version nor a CT module can add an item
    // to its two process alarms.
    if (moduleSensor)
        return {0, 1};
    std::vector<int> items = {0, 1, 2, 3, 4, 5};
    // Both conditions are needed; with only one of them the list ends at offset 5.
    if (versionGated && ctModule)
        items.push_back(6);
    return items;
}

// The upper bound 6 admits the CT alarm even when the list leaves it out; alarmTypeChoice catches
// that case by the list length. The fallback is the first item for the module sensor and the last
// deviation alarm otherwise.
Clamp alarmTypeClamp(bool moduleSensor)
{
    return moduleSensor ? Clamp{.lo = 0, .hi = 1, .fallback = 0} : Clamp{.lo = 0, .hi = 6, .fallback = 5};
}

int alarmTypeIndex(int value, bool moduleSensor)
{
    return alarmTypeClamp(moduleSensor).apply(value);
}

ItemChoice alarmTypeChoice(int value, bool moduleSensor, bool versionGated, bool ctModule)
{
    ItemChoice c;
    c.items = alarmTypeItems(moduleSensor, versionGated, ctModule);
    // For the module sensor the range 0 to 1 matches the two items exactly. Otherwise type 6
    // without a CT item meets a list of six and gives -1, so the combo shows no selection rather
    // than a different alarm type.
    c.selected = selectionWithin(alarmTypeIndex(value, moduleSensor), c.items.size());
    return c;
}

// Works on a selection instead of a register value, so it does not use alarmTypeClamp: a kept type
// that no longer fits is not replaced by the fallback 5.
ItemChoice alarmSensorChanged(int keptAlarmType, int sensorIndex, bool versionGated, bool ctModule)
{
    ItemChoice c;
    if (sensorIndex != 0) {
        c.items = alarmTypeItems(true, versionGated, ctModule);
        // The conditional operator binds more loosely than the comparisons and the "or", so both
        // comparisons together form the condition. Kept type 1 stays 1, while type 4, or -1 for no
        // selection, becomes 0.
        c.selected = keptAlarmType == 0 || keptAlarmType == 1 ? keptAlarmType : 0;
        return c;
    }
    c.items = alarmTypeItems(false, versionGated, ctModule);
    // Back on the process sensor, a kept 0 or 1 is still valid in the longer list. A kept -1 stays
    // -1, and a kept 6 survives only if the list just built has the CT item; here nothing falls
    // back to item 0.
    c.selected = selectionWithin(keptAlarmType, c.items.size());
    return c;
}

namespace {

// The one place that separates control outputs from logic outputs. The three layout decisions
// below share it, so they split alike; each value except 0 and 1, negative ones included, counts
// as a logic output.
bool heatingOrCooling(int function)
{
    return function == 0 || function == 1;
}

// Called only once the function is known to be heating or cooling. The caller's choice in other
// matters only for a control value that is neither 0 nor 1, such as 2 or the -1 of an empty combo.
Layout byControl(int control, OtherControl other)
{
    if (control == 1)
        return Layout::PidOutput;
    if (control == 0)
        return Layout::OnOffOutput;
    // Control 2 ends here: it gives the on/off layout with OtherControl::OnOff and no layout with
    // OtherControl::NoLayout.
    return other == OtherControl::OnOff ? Layout::OnOffOutput : Layout::None;
}

} // namespace

// The argument that does not belong to the function is ignored, so a leftover value in it does no
// harm. Function 2 with control 1 and logic function 0 gives AlarmOutput; function 0 with the same
// two values gives PidOutput.
Layout outputLayout(int function, int control, int logicFunction, OtherControl other)
{
    if (!heatingOrCooling(function))
        return logicFunction == 0 ? Layout::AlarmOutput : Layout::LogicOutput;
    return byControl(control, other);
}

// For heating or cooling this agrees with outputLayout for the same arguments. For a logic output
// it returns None, which layoutRows turns into an empty list, so a caller that hides all rows
// first then shows none of them.
Layout controlChanged(int function, int control, OtherControl other)
{
    return heatingOrCooling(function) ? byControl(control, other) : Layout::None;
}

// The counterpart of controlChanged, with the two kinds of function swapped. For a logic output it
// matches outputLayout.
Layout logicFunctionChanged(int function, int logicFunction)
{
    if (heatingOrCooling(function))
        return Layout::None;
    return logicFunction == 0 ? Layout::AlarmOutput : Layout::LogicOutput;
}

// The values returned are this namespace's Row. Its numbers agree with the slot pages' own Row
// only from OUT to ALH; AON is 9 here but 29 there, so a slot page must convert through slotRow
// instead of casting.
std::vector<Row> layoutRows(Layout layout, bool alarmSensorShown, bool versionGated)
{
    switch (layout) {
    // Neither flag affects this layout or the next two; they are read only for the alarm output.
    case Layout::PidOutput: return {OUT, CON};
    case Layout::OnOffOutput: return {OUT, CON, HYS, HYN, TM};
    case Layout::LogicOutput: return {OUT, LOU};
    // The braces keep the initialised vector in its own scope. Without them the jump to the
    // default label would pass over its initialisation, which C++ does not allow.
    case Layout::AlarmOutput: {
        std::vector<Row> rows = {OUT, LOU};
        // The sensor row must be added before the type and hysteresis rows, as the list is in page
        // order. With both flags set the result is OUT, LOU, ALS, ALT, ALH, AON, AOF; with neither
        // it is OUT, LOU, ALT, ALH.
        if (alarmSensorShown)
            rows.push_back(ALS);
        rows.push_back(ALT);
        rows.push_back(ALH);
        if (versionGated) {
            rows.push_back(AON);
            rows.push_back(AOF);
        }
        return rows;
    }
    // Covers None and the layouts from AnalogOutput on, which have no switching-output rows. An
    // empty list is a valid result, not an error report.
    default: return {};
    }
}

} // namespace SwitchingOutput
