#pragma once
// The parameter list: the whole parameter image as lines of text. A header,
// then one section per page: a title, a description and a KEY=value entry
// per parameter, an empty line.
#include "link/RegisterIo.h"
#include "paramset/ParameterImage.h"

#include <QString>
#include <QStringList>

#include <array>

// What the list's values need of the controller besides the image: the
// decimals and the fitted modules, as the build's own reads left them.
struct ListSettings {
    int pvDecimals = 0;     // input register 8
    int moduleDecimals = 0; // input register 13
    std::array<int, 3> alarmDecimals{};
    int moduleCodeIO1 = 14; // high byte of input register 3
    int moduleCodeIO2 = 14; // low byte
    // Software version 9..18: an alarm of type 6 with a CT module where it
    // looks is a CT alarm, whose set value and hysteresis are tenths.
    bool versionGated = false;
};

// The reads before a build, in order: input register 8, the alarm decimals
// from the PV decimals, input register 13, input register 3, then each
// alarm's sensor chain (function, logic-output function, sensor selection;
// 2, 0, 1 means the analog input module measures the alarm, whose decimals
// are then input register 13). `settings` comes in with the cached PV and
// module decimals, which a failed read leaves as they are; a failed read of
// register 3 makes both module codes 14, a broken chain leaves its alarm at
// the PV decimals. True when every read made succeeded.
bool readListSettings(RegisterIo& io, ListSettings& settings);

// Which list, in which languages.
struct ListOptions {
    bool technician = false;  // the input type page's menu item is enabled
    bool writeAccess = false; // adds the password section (technician lists only)
    int headerLanguage = 1;   // the checked language menu item: 0 Turkish, 1 English, 2 German
    int language = 1;         // titles and descriptions (TForm1::Language)
    int deviceVersion = 0;
};

// A text of a page's own table by [language][entry]: the input section takes
// its title and descriptions from the input page's texts, the general section
// its title and two descriptions from the general page's texts.
using PageTextLookup = const char* (*)(int language, int entry);
struct PageTextSources {
    PageTextLookup inputPage = nullptr;
    PageTextLookup gennPage = nullptr;
};

// The lines of the list, without line ends. Pure: the same arguments give
// the same lines, whatever the locale.
QStringList buildParameterList(const ParameterImage& image, const ListOptions& options, const ListSettings& settings,
                               const PageTextSources& texts);

// One entry's value text for the word of `reg` (exposed for the tests).
// clang-format off
enum class ListFormat {
    Pv,         // PV decimals
    Module,     // module decimals
    D1,         // one decimal
    D3,         // three decimals
    Alarm1,     // the alarm's decimals; one for a CT alarm the module does not measure
    Alarm2,
    Alarm3,
    Int,        // the signed word
    Time,       // packed time
    Ar,         // PV decimals; 65535 is "ot.Ar" (automatic)
    Hysteresis1, // module decimals when the alarm is measured by the module in the other slot, else
    Hysteresis2, // one for a CT alarm, else PV
    Hysteresis3, // module decimals when either slot holds the analog input module and its sensor is the
                 // module, else one for a CT alarm, else PV
};
// clang-format on
QString listValueText(ListFormat format, int reg, const ParameterImage& image, const ListSettings& settings);
