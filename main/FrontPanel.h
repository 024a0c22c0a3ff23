#pragma once
// What one poll draws on the front panel: the bottom and top displays, the
// decimal points and the twelve LEDs, decided from the copied status
// registers without any widget. The main window applies the result.
#include "rules/ControllerState.h"
#include "rules/PollValues.h"
#include "rules/StatusRegisters.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The variants by PanelIndex.
namespace Panel {
enum Variant : int { Zul20, Zul52, Zul30, Zul50, Zul25, Zul20V12, Zul52V12, Zul30V12, Zul50V12, Count, None = -1 };
// The order in which the shown variant is looked for among the visible panels.
inline constexpr std::array<int, Count> SearchOrder{Zul20,    Zul52,    Zul25,    Zul30,   Zul50,
                                                    Zul20V12, Zul52V12, Zul30V12, Zul50V12};
// zul20 and zul52 carry the older LED layout.
inline constexpr bool olderLedLayout(int variant)
{
    return variant == Zul20 || variant == Zul52;
}
// zul30 and zul50 have round LEDs; the others text LEDs.
inline constexpr bool circleLeds(int variant)
{
    return variant == Zul30 || variant == Zul50;
}
} // namespace Panel

// The twelve LEDs of every variant.
enum LedKind : int { Rem, Ramp, Man, Auto, O1, O2, O3, Sv, At, Value, Fahr, Derece, LedKinds };
inline constexpr std::array<const char*, LedKinds> LedKindNames{"rem", "ramp", "man", "auto",  "o1",   "o2",
                                                                "o3",  "sv",   "at",  "value", "fahr", "derece"};

enum class LedColour : std::uint8_t { Silver, BtnFace, Yellow, Red, Lime };

// What one display gets this poll; an empty part stays as it was.
struct DisplayDrawing {
    enum class Minus : std::uint8_t { Unchanged, GroupShown, GroupHidden, ShownVariantHidden };
    std::optional<std::array<std::string, 4>> digits; // [i] is the caption of digit i (0 = units)
    std::optional<std::array<bool, 3>> points;        // [i] is point i (i + 1 decimal places)
    Minus minus = Minus::Unchanged;
};

struct FrontPanelDrawing {
    DisplayDrawing bottom, top;
    std::optional<std::array<LedColour, LedKinds>> leds; // empty when no variant is shown
};

// What the drawing keeps from one poll to the next.
struct PanelFlags {
    std::array<std::uint8_t, LedFlagCount> LedFlags{};
    PanelWords PanelWordFlags;
};

// Holding register 166 read afresh, empty when the read failed.
using ValveTypeRead = std::function<std::optional<int>()>;

// What the drawing asks of the controller, only when it needs it.
struct PanelReads {
    ValveTypeRead readValveType;
    // Brings the output-control flags of the caches up to date
    // (Controller::updateOutputControlFlags).
    std::function<void()> updateOutputControl;
};

// Steps 6 to 11 of the poll: LED flags, output-control flags, bottom and top
// displays, LEDs, decimal points. shownVariant is the visible variant or
// Panel::None. Updates the flags; the output-control flags of the caches it
// reads after reads.updateOutputControl, the valve type only when the bottom
// display needs it.
FrontPanelDrawing drawFrontPanel(const PollValues& poll, PanelFlags& flags, const ControllerState& caches,
                                 int shownVariant, const PanelReads& reads);

// Renders a number into four digit captions. cap: above 9999 shows 9999;
// limit: below -1999 shows 1999 with the minus.
DisplayDrawing numberDrawing(std::int32_t value, bool cap, bool limit);

// The LED colours of a variant for the LED status bytes.
std::array<LedColour, LedKinds> ledColours(int variant, std::uint8_t high, std::uint8_t low);
