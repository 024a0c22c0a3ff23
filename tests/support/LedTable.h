#pragma once
// The front panels' LEDs, typed apart from the program's own tables: each
// LED's bit of the LED word in the older and the newer layout with its on
// colour, and each variant's layout, LED kind and off colours.
#include "main/FrontPanel.h"

#include <cstdint>

struct LedBitRow {
    LedKind kind;
    int olderBit; // 0..7 the low byte's bits, 8..15 the high byte's
    int newerBit;
    LedColour on;
};

// clang-format off
inline constexpr LedBitRow LedBitTable[] = {
    {.kind = Rem, .olderBit = 0, .newerBit = 8, .on = LedColour::Yellow},
    {.kind = O3, .olderBit = 1, .newerBit = 0, .on = LedColour::Red},
    {.kind = O2, .olderBit = 2, .newerBit = 3, .on = LedColour::Red},
    {.kind = Sv, .olderBit = 3, .newerBit = 15, .on = LedColour::Lime},
    {.kind = Ramp, .olderBit = 4, .newerBit = 11, .on = LedColour::Yellow},
    {.kind = O1, .olderBit = 5, .newerBit = 2, .on = LedColour::Red},
    {.kind = At, .olderBit = 6, .newerBit = 13, .on = LedColour::Yellow},
    {.kind = Value, .olderBit = 7, .newerBit = 1, .on = LedColour::Red},
    {.kind = Fahr, .olderBit = 8, .newerBit = 5, .on = LedColour::Red},
    {.kind = Derece, .olderBit = 9, .newerBit = 6, .on = LedColour::Red},
    {.kind = Auto, .olderBit = 12, .newerBit = 9, .on = LedColour::Yellow},
    {.kind = Man, .olderBit = 15, .newerBit = 10, .on = LedColour::Yellow},
};
// clang-format on

struct VariantLedRow {
    int variant; // PanelIndex
    const char* panel;
    const char* code; // in the component names: "o1" + code + "led" + suffix
    const char* suffix;
    bool olderLayout;
    bool silverOff; // off colour clSilver but for O2 and O3; else clBtnFace for all
    bool circles;
};

// clang-format off
inline constexpr VariantLedRow VariantLedTable[] = {
    {.variant = 0, .panel = "zul20", .code = "2", .suffix = "", .olderLayout = true, .silverOff = true, .circles = false},
    {.variant = 1, .panel = "zul52", .code = "52", .suffix = "", .olderLayout = true, .silverOff = true, .circles = false},
    {.variant = 2, .panel = "zul30", .code = "3", .suffix = "", .olderLayout = false, .silverOff = false, .circles = true},
    {.variant = 3, .panel = "zul50", .code = "5", .suffix = "", .olderLayout = false, .silverOff = false, .circles = true},
    {.variant = 4, .panel = "zul25", .code = "25", .suffix = "", .olderLayout = false, .silverOff = false, .circles = false},
    {.variant = 5, .panel = "zul20_V12", .code = "2", .suffix = "_V12", .olderLayout = false, .silverOff = true, .circles = false},
    {.variant = 6, .panel = "zul52_V12", .code = "52", .suffix = "_V12", .olderLayout = false, .silverOff = true, .circles = false},
    {.variant = 7, .panel = "zul30_V12", .code = "3", .suffix = "_V12", .olderLayout = false, .silverOff = false, .circles = false},
    {.variant = 8, .panel = "zul50_V12", .code = "5", .suffix = "_V12", .olderLayout = false, .silverOff = false, .circles = false},
};
// clang-format on

inline constexpr LedColour offColourOf(const VariantLedRow& v, LedKind kind)
{
    return v.silverOff && kind != O2 && kind != O3 ? LedColour::Silver : LedColour::BtnFace;
}

inline constexpr int ledBitOf(const VariantLedRow& v, const LedBitRow& led)
{
    return v.olderLayout ? led.olderBit : led.newerBit;
}

// The LED word that lights exactly the given LEDs of the variant.
template <typename Kinds>
std::uint16_t ledWordLighting(const VariantLedRow& v, const Kinds& kinds)
{
    std::uint16_t word = 0;
    for (const LedBitRow& led : LedBitTable)
        for (LedKind k : kinds)
            if (led.kind == k)
                word = std::uint16_t(word | 1u << ledBitOf(v, led));
    return word;
}
