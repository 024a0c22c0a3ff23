#include "rules/StatusRegisters.h"

#include "rules/Registers.h"

void copyStatusRegisters(const std::array<std::uint16_t, 500>& r, int count, PollValues& p, ControllerState& c)
{
    auto v = [&](int i) { return std::int16_t(r[std::size_t(i)]); };
    p.ProcessValue = v(Input::ProcessValue);
    p.OutputPower = v(Input::OutputPower);
    p.SetValueInUse = v(Input::SetValueInUse);
    const ModuleCodes codes = decodeModuleCodes(r[Input::ModuleCodes]);
    c.ModuleCodeIO1 = codes.io1;
    c.ModuleCodeIO2 = codes.io2;
    p.LedStatusHigh = std::uint8_t(r[Input::LedStatus] >> 8);
    p.LedStatusLow = std::uint8_t(r[Input::LedStatus] & 0xFF);
    p.DisplayWord = v(Input::DisplayWord);
    c.PvDecimals = v(Input::PvDecimals);
    p.RampSoakState = v(Input::RampSoakState);
    p.SecondSensorValue = v(Input::SecondSensorValue);
    p.TopDisplayMode = v(Input::TopDisplayMode);
    p.BottomDisplayMode = v(Input::BottomDisplayMode);
    c.ModuleDecimals = v(Input::ModuleDecimals);
    for (int i = 0; i < ControllerState::OutputSlots; ++i)
        c.OutputConfig[std::size_t(i)] = v(Input::OutputConfig + i);
    if (count > Input::CtCurrent)
        p.CtCurrent = v(Input::CtCurrent);
}
