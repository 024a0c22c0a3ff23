#pragma once
// The nine front-panel variants and how the controller's type code and
// software version select one.
#include <array>

struct Variant {
    int panelIndex;
    const char* panel;   // object name of the variant panel
    const char* picture; // front picture, nullptr when the panel keeps its design size
    int typeCode;
    int minVersion, maxVersion;
    int clientWidth, clientHeight;
    int left, top;
    int pictureWidth, pictureHeight; // 0 when nothing is resized
};

// In the order of PanelIndex.
inline constexpr std::array<Variant, 9> Variants{{
    {0, "zul20", "zul2210", 4, 7, 11, 220, 247, 10, 0, 200, 200},
    {1, "zul52", "zul5210", 10, 7, 11, 220, 447, 10, 0, 200, 400},
    {2, "zul30", "zul3310", 5, 7, 11, 220, 247, 10, 0, 200, 200},
    {3, "zul50", "zul5510", 6, 7, 11, 220, 247, 10, 0, 200, 200},
    {4, "zul25", "Image11", 13, 10, 18, 400, 247, 0, 0, 0, 0},
    {5, "zul20_V12", "zul2210_V12", 4, 12, 18, 220, 247, 10, 0, 200, 200},
    {6, "zul52_V12", "zul5210_V12", 10, 12, 18, 220, 447, 10, 0, 200, 400},
    {7, "zul30_V12", "zul3310_V12", 5, 12, 18, 220, 247, 10, 0, 200, 200},
    {8, "zul50_V12", "zul5510_V12", 6, 12, 18, 220, 270, 0, 0, 0, 0},
}};

// The size zul25 gives its own panel; zul50_V12 keeps its design size.
inline constexpr int Zul25PanelWidth = 400, Zul25PanelHeight = 200;
inline constexpr int Zul50V12PanelWidth = 220, Zul50V12PanelHeight = 232;

// The variant for a type code and software version, nullptr when none fits.
inline constexpr const Variant* variantFor(int type, int version)
{
    for (const Variant& v : Variants)
        if (v.typeCode == type && version >= v.minVersion && version <= v.maxVersion)
            return &v;
    return nullptr;
}
