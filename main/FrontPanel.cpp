/*
 * Turns the values of one poll into a drawing of the front panel, without touching a widget.
 * drawFrontPanel is the entry, and its order matters: the LED flags choose the manual branch, the
 * output-control flags choose between number and word, and the word flags set by the two displays
 * steer the decimal points at the end. PanelFlags lives on between polls, so a flag that a branch
 * does not write keeps its earlier value. An empty part of a drawing likewise means that the
 * display keeps what it shows.
 */
#include "main/FrontPanel.h"
#include "rules/Registers.h"

namespace {

using Minus = DisplayDrawing::Minus;

// Where one LED's state sits in the two status bytes.
struct LedBit {
    bool high; // in LedStatusHigh, else LedStatusLow
    int bit;
};
constexpr LedBit hi(int bit)
{
    return {true, bit};
}
constexpr LedBit lo(int bit)
{
    return {false, bit};
}

// By LedKind: rem, ramp, man, auto, o1, o2, o3, sv, at, value, fahr, derece.
constexpr std::array<LedBit, LedKinds> OlderLayout{lo(0), lo(4), hi(7), hi(4), lo(5), lo(2),
                                                   lo(1), lo(3), lo(6), lo(7), hi(0), hi(1)};
// In the same LedKind order as OlderLayout. The same bytes mean different LEDs: low byte 0x04
// lights o2 in the older layout and o1 in this one.
constexpr std::array<LedBit, LedKinds> NewerLayout{hi(0), hi(3), hi(2), hi(1), lo(2), lo(3),
                                                   lo(0), hi(7), hi(5), lo(1), lo(5), lo(6)};
constexpr std::array<LedColour, LedKinds> OnColours{
    LedColour::Yellow, LedColour::Yellow, LedColour::Yellow, LedColour::Yellow, LedColour::Red, LedColour::Red,
    LedColour::Red,    LedColour::Lime,   LedColour::Yellow, LedColour::Red,    LedColour::Red, LedColour::Red};

// Only Zul20 and Zul52 get the older layout; their V12 variants use the newer one.
const std::array<LedBit, LedKinds>& layoutOf(int variant)
{
    return Panel::olderLedLayout(variant) ? OlderLayout : NewerLayout;
}

bool lit(LedBit b, std::uint8_t high, std::uint8_t low)
{
    return (((b.high ? high : low) >> b.bit) & 1) != 0;
}

// This grouping differs from the LED layouts: the V12 variants of zul20 and zul52 are silver too.
// On all four, o2 and o3 keep the button-face colour.
LedColour offColour(int variant, int kind)
{
    const bool silverVariant =
        variant == Panel::Zul20 || variant == Panel::Zul52 || variant == Panel::Zul20V12 || variant == Panel::Zul52V12;
    if (silverVariant && kind != O2 && kind != O3)
        return LedColour::Silver;
    return LedColour::BtnFace;
}

// The points for a value with this many implied decimals; empty for a count
// outside 0..3, which leaves the points as they are.
std::optional<std::array<bool, 3>> pointsFor(int decimals)
{
    if (decimals < 0 || decimals > 3)
        return std::nullopt;
    // At most one point is lit. Two decimals set points[1], so the digits 1234 read 12.34; zero
    // decimals give three hidden points, which is not the same as an empty result.
    std::array<bool, 3> points{};
    if (decimals > 0)
        points[std::size_t(decimals - 1)] = true;
    return points;
}

constexpr std::array<bool, 3> NoPoints{false, false, false};
constexpr std::array<bool, 3> OneDecimal{true, false, false};

// A word written left to right, digit 3 first; its points hidden.
DisplayDrawing word(const char* d3, const char* d2, const char* d1, const char* d0, Minus minus)
{
    // The arguments come in reading order but are stored from the units up: for HEAT, digits[0] is
    // T and digits[3] is H.
    DisplayDrawing d;
    d.digits = std::array<std::string, 4>{d0, d1, d2, d3};
    d.points = NoPoints;
    d.minus = minus;
    return d;
}

// Replaces the points even when the argument is empty, which leaves the display's present points
// alone. overridePoints differs: given an empty argument, it keeps those already in the drawing.
DisplayDrawing withPoints(DisplayDrawing d, std::optional<std::array<bool, 3>> points)
{
    d.points = points;
    return d;
}

void deriveLedFlags(const PollValues& poll, PanelFlags& flags, int shownVariant)
{
    const auto& layout = layoutOf(shownVariant);
    auto flag = [&](int kind) {
        return std::uint8_t(lit(layout[std::size_t(kind)], poll.LedStatusHigh, poll.LedStatusLow));
    };
    flags.LedFlags[ManualFlag] = flag(Man);
    flags.LedFlags[Output3Flag] = flag(O3);
    flags.LedFlags[Output2Flag] = flag(O2);
    flags.LedFlags[Output1Flag] = flag(O1);
}

// True as soon as one output is assigned to this kind of control, whether or not that output is on
// now.
bool anyOutput(const ControllerState& c, ControllerState::ControlKind kind)
{
    for (std::uint8_t flag : c.OutputControlFlags[std::size_t(kind)])
        if (flag)
            return true;
    return false;
}

bool hasModule(const ControllerState& c, int code)
{
    return c.ModuleCodeIO1 == code || c.ModuleCodeIO2 == code;
}

// Dereferences the valve type without a test, so it needs a successful read; bottomDisplay returns
// before this when the read failed.
bool valveWord(const std::optional<int>& valve, const ControllerState& c)
{
    return (*valve == 1 || *valve == 2) && c.ModuleCodeIO1 == ModuleCode::SwitchingA;
}

// Output power has one implied decimal.
DisplayDrawing powerNumber(std::int16_t power)
{
    // A power of 455 gives the digits 0455 with the first point lit, read as 045.5.
    return withPoints(numberDrawing(power, false, false), OneDecimal);
}

// The bottom display in manual mode. The sign of the output power picks heating or cooling; PID
// control of that side shows the number, on/off control shows a word. PID is tested first, so it
// wins when outputs of both kinds exist.
DisplayDrawing manualBottom(const PollValues& p, PanelFlags& f, const ControllerState& c,
                            const std::optional<int>& valve)
{
    PanelWords& w = f.PanelWordFlags;
    if (valveWord(valve, c)) {
        w.BottomValve = 1;
        return word("U", "L", "U", "E", Minus::Unchanged);
    }
    if (p.OutputPower == 0) {
        w.BottomOff = 1;
        w.BottomHeat = 0;
        w.BottomCool = 0;
        return word("", "O", "F", "F", Minus::GroupHidden);
    }
    if (p.OutputPower > 0) {
        w.BottomCool = 0;
        w.BottomOff = 0;
        if (anyOutput(c, ControllerState::PidHeating)) {
            w.BottomHeat = 0;
            return powerNumber(p.OutputPower);
        }
        if (anyOutput(c, ControllerState::OnOffHeating)) {
            w.BottomHeat = 1;
            return word("H", "E", "A", "T", Minus::GroupHidden);
        }
        // Positive power but no heating output: the digits stay as they were.
        return {};
    }
    w.BottomOff = 0;
    w.BottomHeat = 0;
    if (anyOutput(c, ControllerState::PidCooling)) {
        w.BottomCool = 0;
        // The power is negative here, so the number is drawn as its magnitude with the minus
        // shown.
        return powerNumber(p.OutputPower);
    }
    if (anyOutput(c, ControllerState::OnOffCooling)) {
        w.BottomCool = 1;
        return word("C", "O", "O", "L", Minus::GroupHidden);
    }
    return {};
}

// The bottom display in output-power mode outside manual. Any power other than zero is shown as a
// number; at zero, the words tell which on/off outputs have their LED lit.
DisplayDrawing powerBottom(const PollValues& p, PanelFlags& f, const ControllerState& c,
                           const std::optional<int>& valve)
{
    PanelWords& w = f.PanelWordFlags;
    if (valveWord(valve, c)) {
        w.BottomValve = 1;
        return word("U", "L", "U", "E", Minus::Unchanged);
    }
    // Cleared together first, so that at most one of the four is set again below.
    w.BottomOff = w.BottomHeat = w.BottomCool = w.BottomHeatCool = 0;
    if (p.OutputPower != 0)
        return powerNumber(p.OutputPower);

    // Output n's LED flag: LedFlags holds output 3, 2, 1 after the manual flag.
    auto on = [&](ControllerState::ControlKind kind) {
        // The index runs downwards: out = 0 reads Output1Flag and out = 2 reads Output3Flag. An
        // output counts only if it is both assigned to this kind and lit.
        for (std::size_t out = 0; out < 3; ++out)
            if (c.OutputControlFlags[std::size_t(kind)][out] && f.LedFlags[Output1Flag - out])
                return true;
        return false;
    };
    const bool heating = on(ControllerState::OnOffHeating);
    const bool cooling = on(ControllerState::OnOffCooling);
    if (heating && cooling) {
        w.BottomHeatCool = 1;
        return word("H", "-", "C", "-", Minus::GroupHidden);
    }
    if (heating) {
        w.BottomHeat = 1;
        return word("H", "E", "A", "T", Minus::GroupHidden);
    }
    if (cooling) {
        w.BottomCool = 1;
        return word("C", "O", "O", "L", Minus::GroupHidden);
    }
    w.BottomOff = 1;
    return word("", "O", "F", "F", Minus::GroupHidden);
}

// Splits the low byte into phase (upper four bits) and segment (lower four). Example: 0x83 is
// phase 8, segment 3, drawn as S, O, blank, 3; 0x05 is phase 0, segment 5, drawn as R, A, blank,
// 5. Other phases leave the digits as they were.
DisplayDrawing rampSoakBottom(const PollValues& p)
{
    const int b = p.RampSoakState & 0xFF;
    const std::string segment = std::to_string(b % 16);
    const int phase = b / 16;
    DisplayDrawing d;
    // Tested before the phase, so 0xA3 shows HOLD although its lower bits still name segment 3.
    if (b & 0x20) {
        d = word("H", "O", "L", "D", Minus::GroupHidden);
    } else if (b == 0) {
        d = word("P", "E", "N", "D", Minus::GroupHidden);
        d.points = std::array<bool, 3>{false, false, true}; // P.END
    } else if (phase == 0) {
        d = word("R", "A", "", segment.c_str(), Minus::GroupHidden);
    } else if (phase == 8) {
        d = word("S", "O", "", segment.c_str(), Minus::GroupHidden);
    }
    d.minus = Minus::GroupHidden; // hidden in this mode even when nothing else is drawn
    return d;
}

DisplayDrawing bottomDisplay(const PollValues& p, PanelFlags& f, const ControllerState& c,
                             const ValveTypeRead& readValveType)
{
    PanelWords& w = f.PanelWordFlags;
    // Manual mode overrides the display mode: the bottom display then shows the manual view
    // whatever BottomDisplayMode says.
    const bool manual = f.LedFlags[ManualFlag] != 0;
    if (manual || p.BottomDisplayMode == 1) {
        // When the read fails, nothing is drawn and the word flags stay as they were, so the
        // display is left unchanged for this poll.
        const std::optional<int> valve = readValveType();
        if (!valve)
            return {};
        return manual ? manualBottom(p, f, c, valve) : powerBottom(p, f, c, valve);
    }
    switch (p.BottomDisplayMode) {
    case 0:
        w.BottomOff = w.BottomCool = w.BottomHeat = w.BottomHeatCool = 0;
        return numberDrawing(p.SetValueInUse, false, false);
    case 2: w.BottomOff = w.BottomCool = w.BottomHeat = w.BottomHeatCool = 0; return rampSoakBottom(p);
    case 3: {
        const int flags = p.DisplayWord & 0xFF;
        // The analog input module is looked for first; with both modules fitted, its value is
        // shown and not the current.
        if (hasModule(c, ModuleCode::AnalogInput)) {
            if (flags & 0x80) {
                w.BottomSbr2 = 1;
                return word("S", "B", "R", "2", Minus::ShownVariantHidden);
            }
            w.BottomSbr2 = 0;
            // The analog module's value carries the module's decimals.
            return withPoints(numberDrawing(p.SecondSensorValue, true, true), pointsFor(c.ModuleDecimals));
        }
        if (hasModule(c, ModuleCode::CurrentTransformer))
            return withPoints(numberDrawing(p.CtCurrent, false, true), OneDecimal);
        return {};
    }
    case 4: return withPoints(numberDrawing(p.CtCurrent, false, true), OneDecimal);
    default: return {};
    }
}

DisplayDrawing topDisplay(const PollValues& p, PanelFlags& f)
{
    PanelWords& w = f.PanelWordFlags;
    const int flags = p.DisplayWord & 0xFF;
    switch (p.TopDisplayMode) {
    case 0:
    case 1:
        w.TopSbr2 = 0;
        // This bit replaces the number with a word in modes 0 and 1 alike; mode 2 tests 0x80
        // instead, as the bottom display does for its SBR2.
        if (flags & 0x01) {
            w.TopSbr = 1;
            return word("S", "B", "R", "", Minus::ShownVariantHidden);
        }
        w.TopSbr = 0;
        if (p.TopDisplayMode == 0)
            return numberDrawing(p.ProcessValue, false, false);
        // The deviation is set value minus process value: 200 against 250 gives -50, drawn as 0050
        // with the minus.
        return numberDrawing(std::int32_t(p.SetValueInUse) - std::int32_t(p.ProcessValue), true, true);
    case 2:
        w.TopSbr = 0;
        if (flags & 0x80) {
            w.TopSbr2 = 1;
            return word("S", "B", "R", "2", Minus::ShownVariantHidden);
        }
        w.TopSecondSensor = 1;
        w.TopSbr2 = 0;
        return numberDrawing(p.SecondSensorValue, true, true);
    default: return {};
    }
}

void overridePoints(DisplayDrawing& d, std::optional<std::array<bool, 3>> points)
{
    if (points)
        d.points = points;
}

} // namespace

// Leading zeros are kept, so 42 becomes 0042. Without cap, a value above 9999 puts more than one
// character into the highest caption: 12345 gives 12 there.
DisplayDrawing numberDrawing(std::int32_t value, bool cap, bool limit)
{
    if (cap && value > 9999)
        value = 9999;
    // Integer division rounds toward zero, so all parts of a negative number are zero or negative:
    // -1234 splits into -1, -2, -3 and -4, and changing their signs gives the digits.
    std::int32_t t = value / 1000;
    std::int32_t r = value - 1000 * t;
    std::int32_t h = r / 100;
    r -= 100 * h;
    std::int32_t n = r / 10;
    std::int32_t u = r - 10 * n;
    DisplayDrawing d;
    if (value < 0) {
        // With limit, -2500 is drawn as 1999 with the minus; without it, as 2500 with the minus.
        if (limit && value < -1999) {
            t = 1, h = 9, n = 9, u = 9;
        } else {
            t = -t, h = -h, n = -n, u = -u;
        }
        d.minus = Minus::GroupShown;
    } else {
        d.minus = Minus::GroupHidden;
    }
    d.digits = std::array<std::string, 4>{std::to_string(u), std::to_string(n), std::to_string(h), std::to_string(t)};
    return d;
}

// Each LED takes its on colour when its bit in the variant's layout is set, else the off colour,
// which depends on both variant and LED.
std::array<LedColour, LedKinds> ledColours(int variant, std::uint8_t high, std::uint8_t low)
{
    const auto& layout = layoutOf(variant);
    std::array<LedColour, LedKinds> colours{};
    for (int k = 0; k < LedKinds; ++k)
        colours[std::size_t(k)] =
            lit(layout[std::size_t(k)], high, low) ? OnColours[std::size_t(k)] : offColour(variant, k);
    return colours;
}

// The flags are updated in place, so the same PanelFlags object has to be passed from poll to
// poll. The output-control update must run before the bottom display, which reads those flags from
// c.
FrontPanelDrawing drawFrontPanel(const PollValues& p, PanelFlags& f, const ControllerState& c, int shownVariant,
                                 const PanelReads& reads)
{
    // 6. LED flags by the shown variant's layout (the newer one when none is shown).
    deriveLedFlags(p, f, shownVariant);
    // 7. Output-control flags, needed only for output power.
    if (p.BottomDisplayMode == 1 || f.LedFlags[ManualFlag])
        reads.updateOutputControl();

    FrontPanelDrawing drawing;
    // 8, 9. The displays.
    drawing.bottom = bottomDisplay(p, f, c, reads.readValveType);
    drawing.top = topDisplay(p, f);
    // 10. LEDs.
    if (shownVariant != Panel::None)
        drawing.leds = ledColours(shownVariant, p.LedStatusHigh, p.LedStatusLow);

    // 11. Decimal points: the set value, process value and deviation carry
    // the process value's decimals, the top second sensor the module's;
    // output power, CT current, the bottom second sensor and the words keep
    // what their branch set. A display whose branch drew nothing still gets
    // the process value's points (with d = 0 none), unless it shows a word.
    const PanelWords& w = f.PanelWordFlags;
    const int d = c.PvDecimals;
    // Modes 1, 2 and 4 are left out here. Mode 3 stays in for the case where neither module is
    // fitted and its branch drew nothing.
    const bool bottomPvPoints = p.BottomDisplayMode != 1 && p.BottomDisplayMode != 2 && p.BottomDisplayMode != 4;
    if (bottomPvPoints) {
        const bool bottomWord =
            w.BottomOff || w.BottomHeatCool || w.BottomHeat || w.BottomCool || w.BottomValve || w.BottomSbr2;
        // Mode 0 outside manual shows the set value, whose drawing carries no points of its own
        // yet.
        if (!f.LedFlags[ManualFlag] && p.BottomDisplayMode == 0)
            overridePoints(drawing.bottom, pointsFor(d));
        else if (!drawing.bottom.digits && (d == 0 || !bottomWord))
            overridePoints(drawing.bottom, pointsFor(d));
    }
    if (w.TopSecondSensor)
        overridePoints(drawing.top, pointsFor(c.ModuleDecimals));
    else if (d == 0 || (!w.TopSbr && !w.TopSbr2))
        overridePoints(drawing.top, pointsFor(d));
    return drawing;
}
