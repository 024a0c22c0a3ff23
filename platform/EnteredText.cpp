#include "platform/EnteredText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

// Keys that type no character of the text: editing, focus and dialog keys,
// which some sessions send with a control character as text.
bool editingKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

// Entered text without the CRs and LFs it ends with; one inside it stays.
QString withoutLineEnd(QString text)
{
    while (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// One per edit, its child: the rule of the characters and the length limit.
class EditEntry final : public QObject {
public:
    explicit EditEntry(QLineEdit* edit) : QObject(edit), Edit(edit), Last(edit->text())
    {
        setObjectName(QStringLiteral("EditEntry"));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { changed(text); });
    }

    static EditEntry* of(QLineEdit* edit)
    {
        if (auto* entry = edit->findChild<QObject*>(QStringLiteral("EditEntry"), Qt::FindDirectChildrenOnly))
            return static_cast<EditEntry*>(entry);
        return new EditEntry(edit);
    }

    EnteredCharacter Rule;
    int Limit = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Edit || event->type() != QEvent::KeyPress || !Rule)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isShortcutKey(*key) || editingKey(key->key()) || key->text().isEmpty())
            return false;
        const QString typed = key->text();
        const QString kept = filtered(typed);
        if (kept == typed)
            return false;
        if (!kept.isEmpty())
            Edit->insert(kept);
        return true;
    }

private:
    QString filtered(const QString& text) const
    {
        if (!Rule)
            return text;
        QString kept;
        for (const QChar c : text)
            if (const char16_t k = Rule(c.unicode()))
                kept += QChar(k);
        return kept;
    }

    // A user's change (modified, unlike a text the program sets): the part put
    // in between the text's common start and end with the text before loses
    // its line end (a copied cell or line ends with CR LF) and goes through
    // the rule, and an entry beyond the limit is refused.
    void changed(const QString& text)
    {
        if (Reverting)
            return;
        if (Edit->isModified() && text != Last) {
            const qsizetype shorter = std::min(text.size(), Last.size());
            qsizetype start = 0;
            while (start < shorter && text[start] == Last[start])
                ++start;
            qsizetype end = 0;
            while (end < shorter - start && text[text.size() - 1 - end] == Last[Last.size() - 1 - end])
                ++end;
            const QString put = filtered(withoutLineEnd(text.mid(start, text.size() - start - end)));
            QString result = text.left(start) + put + text.right(end);
            qsizetype cursor = start + put.size();
            if (Limit > 0 && result.size() > Limit && result.size() >= Last.size() && result != Last) {
                cursor = std::clamp<qsizetype>(Edit->cursorPosition() - (text.size() - Last.size()), 0, Last.size());
                result = Last;
            }
            if (result != text) {
                Reverting = true;
                Edit->setText(result);
                Edit->setModified(true);
                Edit->setCursorPosition(int(cursor));
                Reverting = false;
            }
        }
        Last = Edit->text();
    }

    QLineEdit* Edit;
    QString Last;
    bool Reverting = false;
};

} // namespace

bool isShortcutKey(const QKeyEvent& key)
{
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
}

void filterEnteredText(QLineEdit* edit, EnteredCharacter rule)
{
    EditEntry::of(edit)->Rule = std::move(rule);
}

void limitEnteredText(QLineEdit* edit, int maxLength)
{
    EditEntry::of(edit)->Limit = maxLength;
}
