#pragma once
// A menu bar that keeps every top-level menu on the bar: the menus that do
// not fit the window's width go on to a further row, as a Windows menu bar
// wraps, instead of behind an overflow button.
#include <QWidget>
#include <vector>

class QMenu;
class QMenuBar;
class QVBoxLayout;

class WrappingMenuBar : public QWidget {
    Q_OBJECT
public:
    explicit WrappingMenuBar(QWidget* parent = nullptr);

    void addMenu(QMenu* menu);
    // The width the rows are filled to (the window's width).
    void setWrapWidth(int width);
    int wrapWidth() const { return wrapWidth_; }
    // Refills the rows; to be called after a menu's title changed.
    void reflow();

    // The rows in use, top to bottom, each a menu bar of its own.
    std::vector<QMenuBar*> rows() const;
    const std::vector<QMenu*>& menus() const { return menus_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QMenuBar* row(std::size_t index);

    QVBoxLayout* layout_ = nullptr;
    std::vector<QMenu*> menus_;
    std::vector<QMenuBar*> rows_; // a row per menu at most; the unused ones hidden
    std::size_t used_ = 0;
    int wrapWidth_ = 0;
};
