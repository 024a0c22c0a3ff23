#include "main/StatusBar.h"

#include <QFontMetrics>
#include <QHBoxLayout>

QString fitPanelText(const QString& text, const QString& part, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype at = part.isEmpty() ? -1 : text.indexOf(part);
    if (at >= 0) {
        const QString before = text.left(at);
        const QString after = text.mid(at + part.size());
        const int room = width - metrics.horizontalAdvance(before + after);
        const QString middle = metrics.elidedText(part, Qt::ElideMiddle, room);
        if (!middle.isEmpty() && metrics.horizontalAdvance(before + middle + after) <= width)
            return before + middle + after;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// A panel keeps its whole text and fits it again whenever its width changes.
class TStatusBar::Panel : public QLabel {
public:
    explicit Panel(QWidget* parent) : QLabel(parent) {}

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
    void refit()
    {
        const QString shown = fitPanelText(whole_, part_, fontMetrics(), contentsRect().width());
        if (text() != shown)
            setText(shown);
    }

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
    for (int i = 0; i < 2; ++i) {
        auto* panel = new Panel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        // The bar's width decides, not the text's.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panels_[std::size_t(i)] = panel;
    }
    panels_[0]->setFixedWidth(50);
    layout->addWidget(panels_[0]);
    layout->addWidget(panels_[1], 1);
}

void TStatusBar::setPanelText(int panel, const QString& text, const QString& elidedPart)
{
    panels_.at(std::size_t(panel))->setWholeText(text, elidedPart);
}

QString TStatusBar::panelText(int panel) const
{
    return panels_.at(std::size_t(panel))->wholeText();
}

QString TStatusBar::shownText(int panel) const
{
    return panels_.at(std::size_t(panel))->text();
}
