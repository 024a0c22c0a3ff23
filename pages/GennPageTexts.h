#pragma once
// Texts of the general page [language][entry]; language 0 Turkish, 1 English,
// 2 German. UTF-8.
#include "platform/Language.h"

namespace GennPageRules {

// Captions: the three tab sheets (also the window caption of the visible
// one) and the row caption labels.
// clang-format off
enum TextEntry {
    GennTabText = 0,
    SuLText = 1,
    SuUText = 2,
    Sul2Text = 3,
    Suu2Text = 4,
    CommTabText = 5,
    SadrText = 6,
    BaudText = 7,
    PrtyText = 8,
    StpbText = 9,
    PassTabText = 10,
    OppsText = 11,
    TcpsText = 12,
    UlttText = 14,
    UlhyText = 15,
    LdefText = 16,
    AfltText = 17,
    TextCount = 18
};
// clang-format on
extern const char* const GennPageTexts[LanguageCount][TextCount];

// Items of LDEF_BOX (entries 0, 1) and AFLT_BOX (entries 2..4).
enum ItemEntry { LdefDisabledItem, LdefEnabledItem, AfltLowItem, AfltMediumItem, AfltHighItem, ItemCount };
extern const char* const GennPageItems[LanguageCount][ItemCount];

// The message of a write that would change more than one serial setting.
extern const char* const OneSerialSettingTexts[LanguageCount];

} // namespace GennPageRules
