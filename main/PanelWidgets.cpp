/*
 * Builds the front of every device variant as a panel of pictures, digits, LEDs and keys, and
 * defines the small widgets these are made of. TForm1::buildPanels takes sizes from panelLayout,
 * creates the children in stacking order and stores their pointers in arrays indexed by the
 * variant's panel index. The panels start hidden, and so do the minus signs and points. Qt's
 * parent links own all the widgets, so the arrays must not delete them. LED colours are read and
 * set through ledColour and setLedColour, which hide that an LED is either a circle or a label.
 */
#include "main/PanelWidgets.h"

#include "main/PanelLayout.h"
#include "main/TForm1.h"
#include "main/Variants.h"

#include <QFontDatabase>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE declares a function and cannot be
// used inside a namespace.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

constexpr const char* SegmentFamily = "DSEG7 Classic";
constexpr const char* SegmentFontFile = "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf";
constexpr const char* SmallFontFamily = "DejaVu Sans";

// Advance of a DSEG7 glyph per pixel of the font size, and the gap added between digits.
constexpr double SegmentAdvance = 0.825;
constexpr double DigitGap = 0.12;

// Share is meant to lie between 0 and 1. Fractions are cut off: 255 at 0.13 becomes 33.
QColor dimmed(const QColor& c, double share)
{
    return QColor(int(c.red() * share), int(c.green() * share), int(c.blue() * share));
}

QString name(const std::string& s)
{
    return QString::fromStdString(s);
}

QPixmap picture(const QString& file)
{
    return QPixmap(QStringLiteral(":/pictures/%1.jpg").arg(file));
}

// The displays of one variant: returns the panels, digit i and point i by index.
struct DisplayPanels {
    // Index 0 is the rightmost digit, the units.
    std::array<QLabel*, 4> digits{};
    std::array<QLabel*, 3> points{};
    QLabel* minus = nullptr;
};

DisplayPanels buildDisplay(QWidget* panel, const PanelLayout& l, bool top)
{
    const Box& b = top ? l.top : l.bottom;
    const QColor colour = top ? QColor(Qt::red) : QColor(Qt::green); // clRed, clLime

    auto* window = new QFrame(panel);
    window->setGeometry(b.x, b.y, b.w, b.h);
    window->setAutoFillBackground(true);
    QPalette black = window->palette();
    black.setColor(QPalette::Window, Qt::black);
    window->setPalette(black);

    // The font size is the smaller of what the height and the width allow, where the width must
    // hold a minus of 0.7 digit and four digits with gaps. For a 180x62 box: by height 45.9, by
    // width 170 / 4.3575 = 39.0, so px is 39. Digits are then 36 wide, the minus 22, and the row
    // starts at (180 - 22 - 144) / 2 = 7.
    const double byHeight = b.h * 0.74;
    const double byWidth = (b.w - 10) / (SegmentAdvance * 0.7 + 4 * (SegmentAdvance + DigitGap));
    const int px = int(std::min(byHeight, byWidth));
    const int digitWidth = int(px * (SegmentAdvance + DigitGap));
    const int minusWidth = int(px * SegmentAdvance * 0.7);
    const int height = px + 6;
    const int left = (b.w - minusWidth - 4 * digitWidth) / 2;
    const int y = (b.h - height) / 2;

    DisplayPanels d;
    d.minus = new SegmentPanel(SegmentPanel::Minus, colour, px, window);
    d.minus->setObjectName(name(minusName(l, top)));
    d.minus->setText(QStringLiteral("-"));
    d.minus->setGeometry(left, y, minusWidth, height);
    d.minus->hide();
    for (int pos = 0; pos < 4; ++pos) { // left to right: digit 3 first
        const int digit = 3 - pos;
        auto* p = new SegmentPanel(SegmentPanel::Digit, colour, px, window);
        p->setObjectName(name(digitName(l, top, digit)));
        p->setText(QStringLiteral("0"));
        p->setGeometry(left + minusWidth + pos * digitWidth, y, digitWidth, height);
        d.digits[std::size_t(digit)] = p;
    }
    // Point i sits between digit i + 1 and digit i.
    const int dot = std::max(3, px / 6);
    // Points are made after the digits so that they lie above them, and their places are read from
    // the digits' final x. With px 39, dot is 6 and digit 0 starts at 137, so point 0 is an 8x8
    // panel at x 131.
    for (int point = 0; point < 3; ++point) {
        auto* p = new SegmentPanel(SegmentPanel::Point, colour, px, window);
        p->setObjectName(name(pointName(l, top, point)));
        p->setText(QStringLiteral("."));
        const int boundary = d.digits[std::size_t(point)]->x() + int(px * 0.02);
        p->setGeometry(boundary - dot, y + height - 3 - dot, dot + 2, dot + 2);
        p->hide();
        d.points[std::size_t(point)] = p;
    }
    return d;
}

QWidget* buildLed(QWidget* panel, const PanelLayout& l, int kind)
{
    const Box& b = l.leds[std::size_t(kind)];
    QWidget* led;
    // A circle carries its state in the brush, a label in its text colour on a black ground.
    // setLedColour depends on this split.
    if (Panel::circleLeds(l.variant)) {
        auto* circle = new LedCircle(panel);
        circle->setBrushColor(ledQColor(LedColour::BtnFace));
        led = circle;
    } else {
        auto* text = new QLabel(QString::fromStdString(ledCaption(l.variant, kind)), panel);
        text->setAlignment(Qt::AlignCenter);
        text->setAutoFillBackground(true);
        QFont f(QString::fromLatin1(SmallFontFamily));
        f.setPixelSize(l.ledFontPixels);
        text->setFont(f);
        QPalette pal = text->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, ledQColor(LedColour::Silver));
        text->setPalette(pal);
        led = text;
    }
    led->setObjectName(name(ledName(l, kind)));
    led->setGeometry(b.x, b.y, b.w, b.h);
    return led;
}

} // namespace

SegmentPanel::SegmentPanel(Kind kind, const QColor& colour, int pixelSize, QWidget* parent)
    : QLabel(parent),
      kind_(kind),
      colour_(colour)
{
    setFont(sevenSegmentFont(pixelSize));
    // Only a point lets what lies behind it show through, as its panel overlaps the digits.
    setAttribute(Qt::WA_TranslucentBackground, kind == Point);
}

// Replaces QLabel's painting altogether; the label's text and font serve only as storage for what
// is drawn here.
void SegmentPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (kind_ == Point) {
        p.fillRect(rect().adjusted(1, 1, -1, -1), colour_);
        return;
    }
    p.setFont(font());
    const int baseline = height() - 3;
    const QString shown = text();
    // A caption of more than one character (a segment number of 10 to 15, a
    // value of 10000 or more) is drawn narrower, so that every character
    // fits the one digit's panel; the height stays.
    const int characters = std::max(1, int(shown.size()));
    const QString unlit(characters, QLatin1Char('8'));
    const int room = width() - 2;
    const int unlitAdvance = p.fontMetrics().horizontalAdvance(unlit);
    qreal stretch = 1;
    if (characters > 1 && unlitAdvance > room && room > 0)
        stretch = qreal(room) / unlitAdvance;
    p.scale(stretch, 1);
    // The panel's width in the squeezed coordinates, needed to centre the text after scaling. Two
    // characters at px 39 need about 64 pixels where 34 are free, so stretch is about 0.53 and a
    // width of 36 counts as about 68.
    const qreal span = width() / stretch;
    auto drawCentred = [&](const QString& s, const QColor& c) {
        const int advance = p.fontMetrics().horizontalAdvance(s);
        p.setPen(c);
        p.drawText(QPointF(std::floor((span - advance) / 2), baseline), s);
    };
    // Unlit segments are drawn first as dim eights, so the lit ones cover them.
    if (kind_ == Digit)
        drawCentred(unlit, dimmed(colour_, 0.13));
    drawCentred(shown, colour_);
}

LedCircle::LedCircle(QWidget* parent) : QWidget(parent) {}

void LedCircle::setBrushColor(const QColor& colour)
{
    if (colour == brush_)
        return;
    brush_ = colour;
    update();
}

void LedCircle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(brush_);
    // The half pixel inset keeps the one pixel outline inside the widget instead of cutting it at
    // the edge.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

KeyPicture::KeyPicture(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

void KeyPicture::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void KeyPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs the left button pressed and released on the picture; dragging off before the
    // release cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

QColor ledQColor(LedColour colour)
{
    switch (colour) {
    case LedColour::Silver: return QColor(0xC0, 0xC0, 0xC0);
    case LedColour::BtnFace: return QColor(0xF0, 0xF0, 0xF0);
    case LedColour::Yellow: return QColor(0xFF, 0xFF, 0x00);
    case LedColour::Red: return QColor(0xFF, 0x00, 0x00);
    case LedColour::Lime: return QColor(0x00, 0xFF, 0x00);
    }
    // Reached only by a value outside the enum, and gives an invalid QColor.
    return {};
}

QColor ledColour(const QWidget* led)
{
    if (auto* circle = qobject_cast<const LedCircle*>(led))
        return circle->brushColor();
    return led->palette().color(QPalette::WindowText);
}

void setLedColour(QWidget* led, const QColor& colour)
{
    if (auto* circle = qobject_cast<LedCircle*>(led)) {
        circle->setBrushColor(colour);
        return;
    }
    // An unchanged colour returns early, which saves a palette change and a repaint when the same
    // state is set repeatedly.
    if (led->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette pal = led->palette();
    pal.setColor(QPalette::WindowText, colour);
    led->setPalette(pal);
}

QFont sevenSegmentFont(int pixelSize)
{
    // Runs once, at the first call, and needs the application object to exist. A failed load is
    // not tried again; Qt then substitutes another font, so digits still appear but not in segment
    // shape.
    static const bool loaded = QFontDatabase::hasFamily(QString::fromLatin1(SegmentFamily)) ||
                               QFontDatabase::addApplicationFont(QString::fromLatin1(SegmentFontFile)) >= 0;
    (void)loaded;
    QFont f(QString::fromLatin1(SegmentFamily));
    f.setPixelSize(pixelSize);
    return f;
}

void TForm1::buildPanels()
{
    initPictures();
    for (const Variant& v : Variants) {
        const std::size_t index = std::size_t(v.panelIndex);
        const PanelLayout& l = panelLayout(v.panelIndex);
        auto* panel = new QFrame(Client);
        panel->setObjectName(QString::fromLatin1(v.panel));
        // A width of 0 in the variant means that the layout's own size is used, at the origin.
        if (v.pictureWidth)
            panel->setGeometry(v.left, v.top, v.pictureWidth, v.pictureHeight);
        else
            panel->setGeometry(0, 0, l.width, l.height);
        VariantPanels[index] = panel;

        auto addKeys = [&](bool underPicture) {
            for (const KeyPictureDesign& k : l.keyPictures) {
                if (k.underPicture != underPicture)
                    continue;
                auto* key = new KeyPicture(panel);
                key->setObjectName(QString::fromLatin1(k.name));
                key->setPixmap(picture(QString::fromLatin1(KeyPictureFiles[std::size_t(k.key)])));
                const Box& b = l.keys[std::size_t(k.key)];
                key->setGeometry(b.x, b.y, b.w, b.h);
                if (k.login)
                    connect(key, &KeyPicture::clicked, this, &TForm1::Image1Click);
            }
        };
        // Siblings made later lie on top, so the order of creation matters: keys under the
        // picture, the front picture, displays, LEDs, then the other keys. Made after the
        // displays, the front picture would cover them.
        addKeys(true);

        auto* front = new QLabel(panel);
        front->setObjectName(QString::fromLatin1(v.picture));
        front->setScaledContents(true);
        front->setPixmap(picture(QString::fromLatin1(v.panel)));
        front->setGeometry(0, 0, l.width, l.height);
        FrontPictures[index] = front;

        const DisplayPanels bottom = buildDisplay(panel, l, false);
        const DisplayPanels top = buildDisplay(panel, l, true);
        DigitPanels[index] = bottom.digits;
        // Top displays follow the nine bottom ones: panel index 4 has its bottom digits at 4 and
        // its top digits at 13.
        DigitPanels[9 + index] = top.digits;
        DecimalPointPanels[index] = bottom.points;
        DecimalPointPanels[9 + index] = top.points;
        BottomMinusPanels[index] = bottom.minus;
        TopMinusPanels[index] = top.minus;

        for (int kind = 0; kind < LedKinds; ++kind)
            LedPanels[index][std::size_t(kind)] = buildLed(panel, l, kind);
        addKeys(false);
        panel->hide();
    }
}
