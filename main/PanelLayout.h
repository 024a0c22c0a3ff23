#pragma once
// Where things sit on each variant's front, in the panel's own coordinates:
// the two display windows, the twelve LEDs, the four keys and which key
// pictures lie on them. The panel widgets and the front pictures are both
// made from this.
#include "main/FrontPanel.h"

#include <array>
#include <string>
#include <vector>

struct Box {
    int x, y, w, h;
};

// The keys of a front, left to right / top to bottom by slot.
enum KeySymbol : int { SetKey, DownKey, UpKey, ProgramKey, KeySymbols };
inline constexpr std::array<const char*, KeySymbols> KeyPictureFiles{"key_set", "key_down", "key_up", "key_prog"};

struct KeyPictureDesign {
    const char* name;
    KeySymbol key;
    bool login;        // carries TForm1::Image1Click
    bool underPicture; // lies under the front picture (zul25's first four)
};

struct PanelLayout {
    int variant;
    const char* code;   // model code in the component names: 2, 52, 3, 5, 25
    const char* suffix; // "" or "_V12"
    const char* model;  // the model printed on the front
    int width, height;  // the front picture's size
    Box top, bottom;    // display windows
    std::array<Box, LedKinds> leds;
    std::array<Box, KeySymbols> keys;
    std::vector<KeyPictureDesign> keyPictures; // in the order of the window design
    int ledFontPixels;
};

// The order in which the LEDs fill their grid, row by row.
inline constexpr std::array<int, LedKinds> LedGridOrder{O1, O2, O3, At, Ramp, Rem, Man, Auto, Sv, Value, Derece, Fahr};

inline std::string ledCaption(int variant, int kind)
{
    static constexpr std::array<const char*, LedKinds> captions{"REMOTE", "RAMP", "MAN", "AUTO", "O1", "O2",
                                                                "O3",     "SV",   "AT",  "V",    "°F", "°C"};
    if (kind == Rem && variant == Panel::Zul50V12)
        return "Remote";
    return captions[std::size_t(kind)];
}

// Component names: kind, code, "led", suffix ("o12led_V12"); digits "top2_3",
// "bot52_3_V12"; points "top2p_0"; minus panels "minus_top2".
inline std::string ledName(const PanelLayout& l, int kind)
{
    return std::string(LedKindNames[std::size_t(kind)]) + l.code + "led" + l.suffix;
}
inline std::string digitName(const PanelLayout& l, bool top, int digit)
{
    return std::string(top ? "top" : "bot") + l.code + "_" + std::to_string(digit) + l.suffix;
}
inline std::string pointName(const PanelLayout& l, bool top, int point)
{
    return std::string(top ? "top" : "bot") + l.code + "p_" + std::to_string(point) + l.suffix;
}
inline std::string minusName(const PanelLayout& l, bool top)
{
    return std::string("minus_") + (top ? "top" : "bot") + l.code + l.suffix;
}

namespace PanelLayouts {

inline std::array<Box, LedKinds> ledGrid(int columns, int x, int y, int w, int h, int stepX, int stepY)
{
    std::array<Box, LedKinds> boxes{};
    for (int i = 0; i < LedKinds; ++i)
        boxes[std::size_t(LedGridOrder[std::size_t(i)])] = {x + (i % columns) * stepX, y + (i / columns) * stepY, w, h};
    return boxes;
}

// A square front: a row of four keys along the bottom.
inline PanelLayout square(int variant, const char* code, const char* suffix, const char* model,
                          std::vector<KeyPictureDesign> keys)
{
    const bool circles = Panel::circleLeds(variant);
    return {variant,
            code,
            suffix,
            model,
            200,
            200,
            {10, 20, 180, 62},
            {10, 88, 180, 46},
            circles ? ledGrid(3, 12, 139, 6, 6, 62, 8) : ledGrid(6, 10, 139, 28, 13, 30, 15),
            {{{10, 174, 40, 20}, {57, 174, 40, 20}, {104, 174, 40, 20}, {151, 174, 40, 20}}},
            std::move(keys),
            7};
}

inline std::vector<PanelLayout> all()
{
    using P = KeyPictureDesign;
    std::vector<PanelLayout> v;
    v.push_back(square(Panel::Zul20, "2", "", "ZUL-2210", {P{"program_buton4", ProgramKey, true, false}}));
    v.push_back({Panel::Zul52,
                 "52",
                 "",
                 "ZUL-5210",
                 200,
                 400,
                 {10, 28, 180, 76},
                 {10, 112, 180, 60},
                 ledGrid(4, 10, 186, 41, 16, 46, 22),
                 {{{10, 268, 84, 44}, {10, 322, 84, 44}, {106, 322, 84, 44}, {106, 268, 84, 44}}},
                 {P{"Image2", SetKey, false, false}, P{"Image4", ProgramKey, true, false},
                  P{"Image5", DownKey, false, false}, P{"Image6", UpKey, false, false}},
                 8});
    v.push_back(square(Panel::Zul30, "3", "", "ZUL-3310", {P{"Image1", ProgramKey, true, false}}));
    v.push_back(square(Panel::Zul50, "5", "", "ZUL-5510", {P{"Image3", ProgramKey, true, false}}));
    v.push_back(
        {Panel::Zul25,
         "25",
         "",
         "ZUL-25",
         400,
         200,
         {10, 24, 236, 84},
         {10, 116, 236, 64},
         ledGrid(3, 258, 24, 40, 15, 45, 20),
         {{{258, 116, 62, 30}, {258, 150, 62, 30}, {326, 150, 62, 30}, {326, 116, 62, 30}}},
         {P{"Image7", ProgramKey, true, true}, P{"Image8", SetKey, false, true}, P{"Image9", DownKey, false, true},
          P{"Image10", UpKey, false, true}, P{"Image19", ProgramKey, true, false}},
         8});
    v.push_back(square(Panel::Zul20V12, "2", "_V12", "ZUL-2210 V12", {P{"Image16", ProgramKey, true, false}}));
    v.push_back({Panel::Zul52V12,
                 "52",
                 "_V12",
                 "ZUL-5210 V12",
                 200,
                 400,
                 {10, 28, 180, 76},
                 {10, 112, 180, 60},
                 ledGrid(4, 10, 186, 41, 16, 46, 22),
                 {{{10, 268, 84, 44}, {10, 322, 84, 44}, {106, 322, 84, 44}, {106, 268, 84, 44}}},
                 {P{"Image13", SetKey, false, false}, P{"Image12", ProgramKey, true, false},
                  P{"Image14", DownKey, false, false}, P{"Image15", UpKey, false, false}},
                 8});
    v.push_back(square(Panel::Zul30V12, "3", "_V12", "ZUL-3310 V12", {P{"Image17", ProgramKey, true, false}}));
    v.push_back({Panel::Zul50V12,
                 "5",
                 "_V12",
                 "ZUL-5510 V12",
                 220,
                 232,
                 {10, 22, 200, 70},
                 {10, 98, 200, 52},
                 ledGrid(6, 10, 158, 31, 14, 34, 17),
                 {{{10, 198, 44, 26}, {62, 198, 44, 26}, {114, 198, 44, 26}, {166, 198, 44, 26}}},
                 {P{"Image18", ProgramKey, true, false}},
                 8});
    return v;
}

} // namespace PanelLayouts

// The layout of a variant by PanelIndex.
inline const PanelLayout& panelLayout(int variant)
{
    static const std::vector<PanelLayout> layouts = PanelLayouts::all();
    return layouts.at(std::size_t(variant));
}
