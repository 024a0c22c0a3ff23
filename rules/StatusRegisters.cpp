/*
 * Turns one poll's input registers into typed values and then into per-output flags of control
 * kind. The copy fills the poll values and the shared caches; the flag derivation reads only those
 * caches, so it must run after the copy to reflect the same poll. Its flags also carry state from
 * one call to the next.
 */
#include "rules/StatusRegisters.h"

#include "rules/Registers.h"

void copyStatusRegisters(const std::array<std::uint16_t, 500>& r, int count, PollValues& p, ControllerState& c)
{
    // The cast makes words signed: 0xFFFF becomes -1.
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
    // Element i holds input register 15 + i, so the slot indices used below must follow the
    // register order.
    for (int i = 0; i < ControllerState::OutputSlots; ++i)
        c.OutputConfig[std::size_t(i)] = v(Input::OutputConfig + i);
    // With count 23 the last register read is 22, so CtCurrent keeps its previous value.
    if (count > Input::CtCurrent)
        p.CtCurrent = v(Input::CtCurrent);
}

void deriveOutputControlFlags(ControllerState& c)
{
    auto& f = c.OutputControlFlags;
    auto clearAll = [&](std::size_t out) {
        for (auto& kind : f)
            kind[out] = 0;
    };
    // Only sets flags, so the caller clears first; otherwise a change from heating to cooling
    // would leave both set. For example, con 1 with outMode 0 sets PidHeating; an outMode other
    // than 0 or 1 sets nothing.
    auto switching = [&](std::size_t out, std::int32_t con, std::int32_t outMode) {
        const bool pid = con != 0;
        if (outMode == 0)
            f[pid ? ControllerState::PidHeating : ControllerState::OnOffHeating][out] = 1;
        else if (outMode == 1)
            f[pid ? ControllerState::PidCooling : ControllerState::OnOffCooling][out] = 1;
    };
    auto slot = [&](std::size_t out, std::int32_t code, int outSlot, int conSlot, int ouaSlot) {
        // Returning before clearAll leaves this output's PID flags as they were.
        if (code == ModuleCode::None) {
            f[ControllerState::OnOffHeating][out] = 0;
            f[ControllerState::OnOffCooling][out] = 0;
            return;
        }
        clearAll(out);
        if (ModuleCode::isSwitching(code)) {
            switching(out, c.OutputConfig[std::size_t(conSlot)], c.OutputConfig[std::size_t(outSlot)]);
        } else if (code == ModuleCode::AnalogOutput) {
            // An analog output takes its direction from the OUA word and never gets an on/off
            // flag.
            const std::int32_t oua = c.OutputConfig[std::size_t(ouaSlot)];
            if (oua == 0)
                f[ControllerState::PidHeating][out] = 1;
            else if (oua == 1)
                f[ControllerState::PidCooling][out] = 1;
        }
    };
    slot(0, c.ModuleCodeIO1, ControllerState::OUT1, ControllerState::CON1, ControllerState::OUA1);
    slot(1, c.ModuleCodeIO2, ControllerState::OUT2, ControllerState::CON2, ControllerState::OUA2);
    // Output 3 depends on no module code, so its flags are rebuilt on every call.
    clearAll(2);
    switching(2, c.OutputConfig[ControllerState::CON3], c.OutputConfig[ControllerState::OUT3]);
}
