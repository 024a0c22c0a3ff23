#pragma once
// Hints of the seven tool buttons, the same on every page.
namespace PageHint {
enum Button { DownloadCurrent, DownloadAll, UploadCurrent, UploadAll, Open, Save, Print, Count };
}
// [language][button]: 0 Turkish, 1 English, 2 German.
extern const char* const PageHints[3][PageHint::Count];
