/*
 * Fits texts into panels whose width the layout decides, and lets the bar's height follow the
 * wrapped result. Setting a text or resizing a panel refits it from the whole text kept aside,
 * then has the bar measure panel 1 and announce a changed height through heightChanged. The bar
 * sets its height but not its place, so its owner has to move it on that signal.
 */
#include "main/StatusBar.h"

#include <QFontMetrics>
#include <QHBoxLayout>

#include <algorithm>

QString fitPanelText(const QString& text, const QString& part, const QFontMetrics& metrics, int width)
{
    // An empty part and one that does not occur in the text both give -1, and the text is returned
    // unchanged.
    const qsizetype at = part.isEmpty() ? -1 : text.indexOf(part);
    if (at < 0 || metrics.horizontalAdvance(text) <= width)
        return text;
    const QString before = text.left(at);
    const QString after = text.mid(at + part.size());
    // What follows the part up to the next blank cannot be wrapped away from it: for the part COM3
    // in "COM3: gone" that is the colon.
    const qsizetype blank = after.indexOf(QLatin1Char(' '));
    const QString glued = blank < 0 ? after : after.left(blank);
    // The first line holds the part and its colon.
    if (metrics.horizontalAdvance(before + part + glued) <= width)
        return text;
    // Else the part begins a line of its own, its middle elided to fit it.
    const int room = width - metrics.horizontalAdvance(glued);
    // At a width of 100 with a colon 4 wide, 96 remain: a part 120 wide is elided, one of 90 stays
    // whole.
    const QString shown =
        room > 0 && metrics.horizontalAdvance(part) > room ? metrics.elidedText(part, Qt::ElideMiddle, room) : part;
    const QString head = before.trimmed();
    return head.isEmpty() ? shown + after : head + QLatin1Char('\n') + shown + after;
}

// A panel keeps its whole text and fits it again whenever its width changes.
class TStatusBar::Panel : public QLabel {
public:
    explicit Panel(TStatusBar* bar) : QLabel(bar), bar_(bar) {}

    void setWholeText(const QString& text, const QString& part)
    {
        whole_ = text;
        part_ = part;
        setToolTip(text);
        refit();
    }
    QString wholeText() const { return whole_; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        refit();
    }

private:
    // Starts from whole_ and not from the shown text, so a panel that grows wider gets back what
    // was elided before.
    void refit()
    {
        const QString shown = fitPanelText(whole_, part_, fontMetrics(), contentsRect().width());
        if (text() != shown)
            setText(shown);
        bar_->fitHeight();
    }

    TStatusBar* bar_;
    QString whole_;
    QString part_;
};

TStatusBar::TStatusBar(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFixedHeight(BarHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < int(panels_.size()); ++i) {
        auto* panel = new Panel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        panels_[std::size_t(i)] = panel;
    }
    panels_[0]->setFixedWidth(50);
    // The bar's width decides, not the text's; a longer text takes more lines.
    panels_[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panels_[1]->setWordWrap(true);
    // A bar grown over the front panel hides what lies under it.
    setAutoFillBackground(true);
    layout->addWidget(panels_[0]);
    layout->addWidget(panels_[1], 1);
    panels_[ProgressPanel]->setFixedWidth(130);
    panels_[ProgressPanel]->hide();
    layout->addWidget(panels_[ProgressPanel]);
}

void TStatusBar::setPanelText(int panel, const QString& text, const QString& elidedPart)
{
    panels_.at(std::size_t(panel))->setWholeText(text, elidedPart);
    if (panel == ProgressPanel)
        panels_[ProgressPanel]->setVisible(!text.isEmpty());
}

void TStatusBar::fitHeight()
{
    Panel* text = panels_[1];
    if (!text)
        return; // still being built
    const int needed = std::max(int(BarHeight), text->heightForWidth(text->width()));
    // setFixedHeight can resize the panels and so lead back here through refit; an equal height
    // ends that round.
    if (needed == height())
        return;
    setFixedHeight(needed);
    Q_EMIT heightChanged();
}

QString TStatusBar::panelText(int panel) const
{
    return panels_.at(std::size_t(panel))->wholeText();
}

QString TStatusBar::shownText(int panel) const
{
    return panels_.at(std::size_t(panel))->text();
}
