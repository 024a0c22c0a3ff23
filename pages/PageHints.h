#pragma once
// Hints of the seven tool buttons, the same on every page.
#include "platform/Language.h"

namespace PageHint {
enum Button { DownloadCurrent, DownloadAll, UploadCurrent, UploadAll, Open, Save, Print, Count };
}
// [language][button]: 0 Turkish, 1 English, 2 German.
extern const char* const PageHints[LanguageCount][PageHint::Count];
