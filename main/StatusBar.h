#pragma once
#include <QFrame>
#include <QLabel>
#include <array>

class QFontMetrics;

// What a panel of the width shows of the text: the text itself when it fits
// one line or its part (a device's path) with its colon fits the first line;
// else the part begins the next line, its middle elided when it and its colon
// would not fit a line. The panel wraps the rest at its blanks.
QString fitPanelText(const QString& text, const QString& part, const QFontMetrics& metrics, int width);

// A status bar of two text panels, panel 0 narrow and panel 1 taking the rest,
// and at the right a third, shown only while it holds a text (how far an
// operation is). A text longer than panel 1 wraps onto further lines, the bar
// growing with it.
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

    // The height of one line of text.
    static constexpr int BarHeight = 19;
    static constexpr int ProgressPanel = 2;

Q_SIGNALS:
    // The bar took another height for its text.
    void heightChanged();

private:
    class Panel;
    void fitHeight();
    std::array<Panel*, 3> panels_{};
};
