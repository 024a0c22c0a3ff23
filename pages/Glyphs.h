#pragma once
// The pictures of the tool buttons and of the rows' write buttons.
#include <QIcon>

enum class Glyph { Open, Save, Print, DownloadCurrent, UploadCurrent, DownloadAll, UploadAll, WriteRow };
QIcon glyph(Glyph kind);
