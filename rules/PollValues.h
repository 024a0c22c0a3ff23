#pragma once
// What the poll copies from the status registers, and the flags of what the
// front panel's drawing shows (kept by the drawing, PanelFlags).
#include <array>
#include <cstdint>

// Flags of what each display shows; the decimal points read them.
struct PanelWords {
    std::uint8_t BottomOff = 0;
    std::uint8_t BottomHeat = 0;
    std::uint8_t BottomCool = 0;
    std::uint8_t BottomHeatCool = 0;
    std::uint8_t BottomValve = 0;
    std::uint8_t BottomSbr2 = 0;
    std::uint8_t TopSbr = 0;
    std::uint8_t TopSbr2 = 0;
    std::uint8_t TopSecondSensor = 0;
    bool operator==(const PanelWords&) const = default;

    // The start of every poll clears these two; the others last until a branch changes them.
    void clearAtPollStart() { BottomValve = 0, TopSecondSensor = 0; }
};

// LedFlags: the MAN, O3, O2 and O1 LEDs of the shown variant's layout.
enum LedFlag : int { ManualFlag, Output3Flag, Output2Flag, Output1Flag, LedFlagCount };

// What the poll copies from the status registers; the shared caches
// (decimals, module codes, output configuration) live in ControllerState.
struct PollValues {
    std::int16_t ProcessValue = 0;
    std::int16_t OutputPower = 0;
    std::int16_t SetValueInUse = 0;
    std::uint8_t LedStatusHigh = 0;
    std::uint8_t LedStatusLow = 0;
    std::int16_t DisplayWord = 0;
    std::int16_t RampSoakState = 0;
    std::int16_t SecondSensorValue = 0;
    std::int32_t TopDisplayMode = 0;
    std::int32_t BottomDisplayMode = 0;
    std::int16_t CtCurrent = 0;
};
