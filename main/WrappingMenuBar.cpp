#include "main/WrappingMenuBar.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

// Whether every item of the bar lies inside a bar of the width; a bar shows
// its overflow button exactly when one does not.
bool fitsWidth(QMenuBar* bar, int width)
{
    bar->ensurePolished();
    const QList<QAction*> items = bar->actions();
    for (QAction* item : items) {
        const QRect r = bar->actionGeometry(item);
        if (r.isValid() && (r.left() < 0 || r.right() >= width))
            return false;
    }
    return true;
}

} // namespace

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent)
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QMenuBar* WrappingMenuBar::row(std::size_t index)
{
    while (rows_.size() <= index) {
        auto* bar = new QMenuBar(this);
        bar->setObjectName(QStringLiteral("MenuRow%1").arg(rows_.size()));
        bar->setNativeMenuBar(false); // the rows stay in the window
        bar->hide();
        layout_->addWidget(bar);
        rows_.push_back(bar);
    }
    return rows_[index];
}

void WrappingMenuBar::addMenu(QMenu* menu)
{
    menus_.push_back(menu);
    reflow();
}

void WrappingMenuBar::setWrapWidth(int width)
{
    if (width == wrapWidth_)
        return;
    wrapWidth_ = width;
    reflow();
}

void WrappingMenuBar::reflow()
{
    for (QMenuBar* bar : rows_)
        for (QAction* item : bar->actions())
            bar->removeAction(item);

    // Left to right, a menu that does not fit the row starts the next one;
    // a row holds at least one menu, however narrow the window.
    std::size_t current = 0;
    for (QMenu* menu : menus_) {
        QMenuBar* bar = row(current);
        bar->addMenu(menu);
        if (wrapWidth_ > 0 && bar->actions().size() > 1 && !fitsWidth(bar, wrapWidth_)) {
            bar->removeAction(menu->menuAction());
            bar = row(++current);
            bar->addMenu(menu);
        }
    }
    used_ = menus_.empty() ? 0 : current + 1;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setVisible(i < used_);
    updateGeometry();
}

std::vector<QMenuBar*> WrappingMenuBar::rows() const
{
    return {rows_.begin(), rows_.begin() + std::ptrdiff_t(used_)};
}

QSize WrappingMenuBar::sizeHint() const
{
    int height = 0;
    for (std::size_t i = 0; i < used_; ++i)
        height += rows_[i]->sizeHint().height();
    return {wrapWidth_, height};
}

QSize WrappingMenuBar::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}
