#pragma once
#include <QFrame>
#include <QLabel>
#include <array>

class QFontMetrics;

// What a panel of the width shows of the text: the text when it fits, else
// the text with the middle of its part (a device's path) elided and the rest
// whole. Without a part, or when the part cannot make room, the end is elided.
QString fitPanelText(const QString& text, const QString& part, const QFontMetrics& metrics, int width);

// A status bar of two text panels, panel 0 narrow and panel 1 taking the rest.
class TStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TStatusBar(const QString& name, QWidget* parent = nullptr);

    // The panel shows the text as fitPanelText fits it, the tool tip holds it whole.
    void setPanelText(int panel, const QString& text, const QString& elidedPart = {});
    // The whole text.
    QString panelText(int panel) const;
    // What the panel shows of it.
    QString shownText(int panel) const;

    static constexpr int BarHeight = 19;

private:
    class Panel;
    std::array<Panel*, 2> panels_{};
};
