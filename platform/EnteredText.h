#pragma once
// What the user enters into an edit, by typing, pasting, dropping or an input
// method: each character through the edit's rule, at most so many characters.
// Text the program sets stays as it is.
#include <functional>

class QKeyEvent;
class QLineEdit;

// What a character the user enters becomes in the text: itself, another
// character, or 0 when the edit drops it.
using EnteredCharacter = std::function<char16_t(char16_t)>;

// A key pressed with Ctrl or Alt: a shortcut (select all, copy, paste, cut,
// undo), not a typed character.
bool isShortcutKey(const QKeyEvent& key);

// The edit takes what the user enters through the rule: a typed key that it
// drops is swallowed, one that it replaces types the replacement, and pasted
// or dropped text is filtered alike, without the CRs and LFs it ends with.
// Shortcuts and the editing and focus keys pass.
void filterEnteredText(QLineEdit* edit, EnteredCharacter rule);
// The user enters at most maxLength characters: an entry that would leave the
// text longer than that, and no shorter than before, is refused whole. The
// user can still shorten a longer text the program set.
void limitEnteredText(QLineEdit* edit, int maxLength);
