#pragma once
// Qt's own texts (the file, print and message-box dialogs) in the program's
// language.
class QObject;

// Qt's German or Turkish translation for language 2 or 0, none (English)
// otherwise, in place of the one loaded before. The translator belongs to
// the owner and goes with it. False when the translation is not installed.
bool applyQtTranslations(QObject* owner, int language);
