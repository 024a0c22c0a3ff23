#pragma once
// The widgets of the front-panel mock-ups: 7-segment digit, point and minus
// panels, the two kinds of LED and the clickable key pictures.
#include "main/FrontPanel.h"

#include <QColor>
#include <QLabel>

// A panel of a 7-segment display: its caption is the text shown. Digits draw
// the unlit segments faintly behind it, as a real display shows them.
class SegmentPanel : public QLabel {
    Q_OBJECT
public:
    enum Kind { Digit, Point, Minus };
    SegmentPanel(Kind kind, const QColor& colour, int pixelSize, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor colour_;
};

// A round LED: its state is the brush colour.
class LedCircle : public QWidget {
    Q_OBJECT
public:
    explicit LedCircle(QWidget* parent);
    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_;
};

// A key picture; clicked() when pressed and released on it.
class KeyPicture : public QLabel {
    Q_OBJECT
public:
    explicit KeyPicture(QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The class library's colours of the LEDs.
QColor ledQColor(LedColour colour);
// The state of an LED: the caption's colour of a text LED, the brush of a circle.
QColor ledColour(const QWidget* led);
void setLedColour(QWidget* led, const QColor& colour);

// The 7-segment face, loaded from the system's fonts.
QFont sevenSegmentFont(int pixelSize);
