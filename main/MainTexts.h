#pragma once
// The main window's texts [language][entry]: 0 Turkish, 1 English, 2 German.
#include "link/LinkStatus.h"
#include "platform/Language.h"

#include <QString>

namespace MainText {
// clang-format off
enum Entry {
    File = 0, AboutSW = 1, Exit = 2, Setting = 3, Communication = 4, Language = 5, English = 6, Turkish = 7,
    Parameters = 8, SetPage = 9, RunPage = 10, DisplayPage = 11, RampSoakPage = 12, InputTypePage = 13,
    PidPage = 14, Io1Page = 15, Io2Page = 16, Io3Page = 17, GennConfPage = 18, CommPage = 19, PassPage = 20,
    Help = 21, UnsupportedVersion = 22, TimeoutError = 23, CrcError = 24, ComportError = 25,
    WindowCaption = 27, German = 28, UndefinedDeviceType = 29, DeviceGone = 30,
    Count = 31
};
// clang-format on
} // namespace MainText

extern const char* const MainTexts[LanguageCount][MainText::Count];

// MainTexts[language][entry]; a language outside the table reads as English.
QString mainText(int language, MainText::Entry entry);

// How far an operation is, such as "Download 38/228".
extern const char* const ProgressTexts[LanguageCount][4];
QString progressText(int language, ProgressKind kind, int done, int total);
