/*
 * Holds the decisions behind a switching output's rows: which list items are offered, which one a
 * stored value selects, and which rows a combination of function, control and logic function
 * shows. The functions keep no state, so a read, a pick and a list load can share them. They come
 * in two levels: plain ones take flags, and overloads taking an OutputDescription work out those
 * flags from the fitted modules and call the plain ones.
 */
#include "pages/SwitchingOutputRules.h"

#include "rules/AlarmRule.h"

namespace SwitchingOutput {

std::vector<int> logicOutputItems(bool versionGated, bool analogInput)
{
    // Order matters, as a selection is a position in this list. Ungated with an analog input it is
    // 0, 1, 2, 3, 5, 6.
    std::vector<int> items = {0, 1, 2, 3};
    if (versionGated)
        items.push_back(4);
    if (analogInput) {
        items.push_back(5);
        items.push_back(6);
    }
    return items;
}

Clamp logicOutputClamp(bool analogInput)
{
    // The range depends on the module alone, not on the version, so 4 passes even where the list
    // lacks it.
    return analogInput ? Clamp{.lo = 0, .hi = 6, .fallback = 5} : Clamp{.lo = 0, .hi = 4, .fallback = 3};
}

int logicOutputIndex(int value, bool analogInput)
{
    return logicOutputClamp(analogInput).apply(value);
}

ItemChoice logicOutputChoice(int value, bool versionGated, bool analogInput)
{
    ItemChoice c;
    c.items = logicOutputItems(versionGated, analogInput);
    // Catches what the clamp lets through: value 4 without gating or analog input meets a list of
    // four items and gives -1, no selection.
    c.selected = selectionWithin(logicOutputIndex(value, analogInput), c.items.size());
    return c;
}

std::vector<int> alarmTypeItems(bool moduleSensor, bool versionGated, bool ctModule)
{
    // The other two flags have no effect for a module sensor.
    if (moduleSensor)
        return {0, 1};
    std::vector<int> items = {0, 1, 2, 3, 4, 5};
    if (versionGated && ctModule)
        items.push_back(6);
    return items;
}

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
    // Type 6 passes the clamp for the process sensor, but without the CT item the list has six
    // entries, so it selects -1; with it there are seven and 6 is selected.
    c.selected = selectionWithin(alarmTypeIndex(value, moduleSensor), c.items.size());
    return c;
}

ItemChoice alarmSensorChanged(int keptAlarmType, int sensorIndex, bool versionGated, bool ctModule)
{
    ItemChoice c;
    // Any index but 0 counts as the module sensor, even the -1 of an empty box, and the fitted
    // modules are not consulted.
    if (sensorIndex != 0) {
        c.items = alarmTypeItems(true, versionGated, ctModule);
        // A kept type 1 stays 1, while 3 or -1 becomes 0.
        c.selected = keptAlarmType == 0 || keptAlarmType == 1 ? keptAlarmType : 0;
        return c;
    }
    c.items = alarmTypeItems(false, versionGated, ctModule);
    // No clamp is applied here: a kept -1 stays -1, and 6 does too if the CT item is missing.
    c.selected = selectionWithin(keptAlarmType, c.items.size());
    return c;
}

bool analogInputWatched(const OutputDescription& output, const ModuleCodes& codes)
{
    return AlarmRule::slotHolds(output.alarm, codes, ModuleCode::AnalogInput);
}

bool ctModuleWatched(const OutputDescription& output, const ModuleCodes& codes)
{
    return AlarmRule::slotHolds(output.alarm, codes, ModuleCode::CurrentTransformer);
}

bool alarmTypesOfModule(const OutputDescription& output, int sensorIndex, const ModuleCodes& codes)
{
    // For sensor index 2 or -1 the answer turns on the description's flag: true with it, false
    // without.
    const bool moduleSensor = output.anySensorButProcessIsModule ? sensorIndex != 0 : sensorIndex == 1;
    return moduleSensor && analogInputWatched(output, codes);
}

bool ctAlarm(const OutputDescription& output, int alarmType, const ModuleCodes& codes, bool versionGated)
{
    return AlarmRule::ctAlarm(output.alarm, codes, versionGated, alarmType);
}

int alarmHysteresisDecimals(const OutputDescription& output, int sensorIndex, int alarmType, bool versionGated,
                            const ModuleCodes& codes, int pvDecimals, int moduleDecimals)
{
    // Tested first, so the module's decimals win even when the alarm type would be a CT alarm.
    // Only the exact module item counts, whatever anySensorButProcessIsModule says.
    if (sensorIndex == AlarmRule::ModuleSensor && analogInputWatched(output, codes))
        return moduleDecimals;
    return ctAlarm(output, alarmType, codes, versionGated) ? AlarmRule::CtDecimals : pvDecimals;
}

ItemChoice logicOutputChoice(const OutputDescription& output, int value, bool versionGated, const ModuleCodes& codes)
{
    // The bool in place of the module codes selects the flag overload, so this does not call
    // itself.
    return logicOutputChoice(value, versionGated, analogInputWatched(output, codes));
}

ItemChoice alarmTypeChoice(const OutputDescription& output, int value, int sensorIndex, bool versionGated,
                           const ModuleCodes& codes)
{
    return alarmTypeChoice(value, alarmTypesOfModule(output, sensorIndex, codes), versionGated,
                           ctModuleWatched(output, codes));
}

ItemChoice alarmSensorChanged(const OutputDescription& output, int keptAlarmType, int sensorIndex, bool versionGated,
                              const ModuleCodes& codes)
{
    return alarmSensorChanged(keptAlarmType, sensorIndex, versionGated, ctModuleWatched(output, codes));
}

namespace {

bool heatingOrCooling(int function)
{
    // Anything else, including the -1 of an empty box, is treated as a logic output.
    return function == 0 || function == 1;
}

Layout byControl(int control, OtherControl other)
{
    if (control == 1)
        return Layout::PidOutput;
    if (control == 0)
        return Layout::OnOffOutput;
    // Reached by control values other than 0 and 1, such as -1 when nothing is selected.
    return other == OtherControl::OnOff ? Layout::OnOffOutput : Layout::None;
}

Layout byLogicFunction(int logicFunction)
{
    // Only 0 means alarm; an empty selection of -1 gives the logic output layout.
    return logicFunction == 0 ? Layout::AlarmOutput : Layout::LogicOutput;
}

} // namespace

Layout outputLayout(const OutputDescription& output, int function, int control, int logicFunction)
{
    // The function decides which other input counts: function 2 with logic function 0 is an alarm
    // whatever the control, and function 0 with control 1 is PID whatever the logic function.
    if (!heatingOrCooling(function))
        return byLogicFunction(logicFunction);
    return byControl(control, output.otherControl);
}

Layout controlChanged(const OutputDescription& output, int function, int control)
{
    return heatingOrCooling(function) ? byControl(control, output.otherControl) : Layout::None;
}

Layout logicFunctionChanged(const OutputDescription& output, int function, int control, int logicFunction)
{
    if (output.logicPickedAsOutput)
        return outputLayout(output, function, control, logicFunction);
    // For function 0 and control 1 a logic pick gives None here, but the PID layout when
    // logicPickedAsOutput is set.
    return heatingOrCooling(function) ? Layout::None : byLogicFunction(logicFunction);
}

std::vector<Row> layoutRows(Layout layout, bool alarmSensorShown, bool versionGated)
{
    switch (layout) {
    case Layout::PidOutput: return {OUT, CON};
    case Layout::OnOffOutput: return {OUT, CON, HYS, HYN, TM};
    case Layout::LogicOutput: return {OUT, LOU};
    case Layout::AlarmOutput: {
        // The order of insertion is the order on the page, so the sensor goes in before the type
        // and the delays go last.
        std::vector<Row> rows = {OUT, LOU};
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
    // None and the layouts of other row sets have no rows here, which leaves the caller nothing to
    // stack.
    default: return {};
    }
}

std::vector<Row> layoutRows(const OutputDescription& output, Layout layout, const ModuleCodes& codes, bool versionGated)
{
    return layoutRows(layout, analogInputWatched(output, codes), versionGated);
}

} // namespace SwitchingOutput
