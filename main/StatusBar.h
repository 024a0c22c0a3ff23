#pragma once
#include <QFrame>
#include <QLabel>
#include <array>

// A status bar of two text panels, panel 0 narrow and panel 1 taking the rest,
// and at the right a third, shown only while it holds a text (how far an
// operation is).
class TStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TStatusBar(const QString& name, QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

    static constexpr int BarHeight = 19;
    static constexpr int ProgressPanel = 2;

private:
    std::array<QLabel*, 3> panels_{};
};
