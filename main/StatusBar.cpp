#include "main/StatusBar.h"

#include <QHBoxLayout>

TStatusBar::TStatusBar(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFixedHeight(BarHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < int(panels_.size()); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        panels_[std::size_t(i)] = panel;
    }
    panels_[0]->setFixedWidth(50);
    layout->addWidget(panels_[0]);
    layout->addWidget(panels_[1], 1);
    panels_[ProgressPanel]->setFixedWidth(130);
    panels_[ProgressPanel]->hide();
    layout->addWidget(panels_[ProgressPanel]);
}

void TStatusBar::setPanelText(int panel, const QString& text)
{
    QLabel* label = panels_.at(std::size_t(panel));
    label->setText(text);
    // A text longer than its panel (a device's path and why it did not open) is read whole here.
    label->setToolTip(text);
    if (panel == ProgressPanel)
        label->setVisible(!text.isEmpty());
}

QString TStatusBar::panelText(int panel) const
{
    return panels_.at(std::size_t(panel))->text();
}
