// Draws the controller fronts and the key pictures of the main window as
// JPEG files, and the program's icon: make_pictures <output folder>. The
// pictures in pictures/ were made with it; the front panel's widgets lie over
// them as PanelLayout says.
#include "main/PanelLayout.h"
#include "main/Variants.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

const QColor BodyTop(0x30, 0x33, 0x38);
// Also the background of the key pictures, so that their corners match the lower end of the body.
const QColor BodyBottom(0x1a, 0x1c, 0x1f);
const QColor Print(0xd8, 0xd8, 0xd8);

QRectF rect(const Box& b)
{
    return QRectF(b.x, b.y, b.w, b.h);
}

// Draws one key scaled to its box, which must be more than 3 pixels wide and high, as 1.5 goes off
// every side. The front, the key pictures and the icon share it, so a change here shows in all
// three.
void drawKey(QPainter& p, const QRectF& box, KeySymbol key)
{
    const QRectF face = box.adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = face.height() * 0.22;
    QLinearGradient rubber(face.topLeft(), face.bottomLeft());
    rubber.setColorAt(0, QColor(0x7a, 0x80, 0x88));
    rubber.setColorAt(0.45, QColor(0x5c, 0x61, 0x68));
    rubber.setColorAt(1, QColor(0x3a, 0x3e, 0x44));
    p.setPen(QPen(QColor(0x0c, 0x0d, 0x0e), 1.2));
    p.setBrush(rubber);
    p.drawRoundedRect(face, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.setBrush(Qt::NoBrush);
    // The gloss: a faint outline over the upper part of the face. For a face 41 high it is 41 -
    // 1.5 - 18.45 = 21.05 high.
    p.drawRoundedRect(face.adjusted(1.5, 1.5, -1.5, -face.height() * 0.45), radius * 0.7, radius * 0.7);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    const QPointF c = face.center();
    const qreal s = face.height() * 0.24;
    if (key == UpKey || key == DownKey) {
        // The y axis points down, so -1 puts the tip above the centre. In an 84 x 44 box the
        // centre is at y = 22 and s is 9.84: the up key has its base at 28.9 and its tip at 13.1.
        const qreal d = key == UpKey ? -1 : 1;
        const QPointF tri[3] = {QPointF(c.x() - s * 1.2, c.y() - d * s * 0.7),
                                QPointF(c.x() + s * 1.2, c.y() - d * s * 0.7), QPointF(c.x(), c.y() + d * s * 0.9)};
        p.drawPolygon(tri, 3);
        return;
    }
    // Qt puts another font in place of one that is not installed, so the look of the lettering
    // depends on the machine that draws it.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // SET is set smaller so that three letters fit the width: a face 41 high gives 17 pixels for
    // SET and 22 for the single letter.
    f.setPixelSize(int(face.height() * (key == SetKey ? 0.42 : 0.55)));
    p.setFont(f);
    p.setPen(QColor(0xf2, 0xf2, 0xf2));
    p.drawText(face, Qt::AlignCenter, key == SetKey ? QStringLiteral("SET") : QStringLiteral("P"));
}

QImage keyPicture(KeySymbol key)
{
    QImage image(84, 44, QImage::Format_RGB32);
    // The rounded face leaves the corners free, and a JPEG has no transparency, so they need a
    // colour of their own.
    image.fill(BodyBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawKey(p, QRectF(0, 0, 84, 44), key);
    return image;
}

// Draws a sunken window around r, growing it by the margin on every side. The light line below and
// the dark one above make it look lit from the top. The black area of r comes last and covers
// exactly the box of the layout.
void recess(QPainter& p, const QRectF& r, qreal margin)
{
    const QRectF outer = r.adjusted(-margin, -margin, margin, margin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0e, 0x0f, 0x10));
    p.drawRoundedRect(outer, 2, 2);
    p.setPen(QPen(QColor(0x5a, 0x5e, 0x64), 1));
    p.drawLine(outer.bottomLeft() + QPointF(2, 0), outer.bottomRight() - QPointF(2, 0));
    p.setPen(QPen(QColor(0x05, 0x05, 0x05), 1));
    p.drawLine(outer.topLeft() + QPointF(2, 0), outer.topRight() - QPointF(2, 0));
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawRect(r);
}

QImage front(const PanelLayout& l)
{
    QImage image(l.width, l.height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Body with a bevelled edge.
    QLinearGradient body(0, 0, 0, l.height);
    body.setColorAt(0, BodyTop);
    body.setColorAt(1, BodyBottom);
    // Fills every pixel first: a new QImage holds undefined data, and the rounded body does not
    // reach the corners.
    p.fillRect(image.rect(), QColor(0x0a, 0x0a, 0x0b));
    p.setPen(QPen(QColor(0x6a, 0x6e, 0x75), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1, 1, l.width - 2, l.height - 2), 5, 5);
    p.setPen(QPen(QColor(0x0a, 0x0a, 0x0b), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, l.width - 8, l.height - 8), 3, 3);

    // Maker and model along the top.
    const bool newer = std::string(l.suffix) == "_V12";
    // The recess around the top display reaches 3 pixels above it, so the header ends one pixel
    // higher. With l.top.y = 40 this gives 36, and lettering of 29 and 26 pixels.
    const int headerBottom = l.top.y - 4;
    QFont brand(QStringLiteral("DejaVu Sans"));
    brand.setBold(true);
    // The lower limit keeps the lettering readable, and the size above zero, where the layout
    // leaves little room above the display.
    brand.setPixelSize(std::max(9, headerBottom - 7));
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(brand);
    p.setPen(Print);
    p.drawText(QRectF(l.top.x + 1, 5, 80, headerBottom - 5), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZUL"));
    QFont model(QStringLiteral("DejaVu Sans"));
    model.setPixelSize(std::max(7, headerBottom - 10));
    p.setFont(model);
    p.setPen(QColor(0xa8, 0xac, 0xb2));
    p.drawText(QRectF(l.top.x, 5, l.top.w, headerBottom - 5), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(l.model));
    // A mark of the generation after the maker's name.
    p.setPen(Qt::NoPen);
    p.setBrush(newer ? QColor(0x1e, 0xa8, 0x9a) : QColor(0xc8, 0x2a, 0x2a));
    const qreal mark = std::max(3, (headerBottom - 5) / 4);
    // Placed by the measured width of the name, since that changes with the font and its letter
    // spacing. The mark is centred on the header's height.
    p.drawEllipse(QRectF(l.top.x + 1 + QFontMetrics(brand).horizontalAdvance(QStringLiteral("ZUL")) + 3,
                         5 + (headerBottom - 5) / 2.0 - mark / 2, mark, mark));

    recess(p, rect(l.top), 3);
    recess(p, rect(l.bottom), 3);

    // LEDs: the round ones get their captions printed beside them, the text
    // ones a black strip behind them.
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(6);
    p.setFont(small);
    // The shape depends on the variant alone, so one front has either round LEDs or text LEDs, not
    // both. Each is drawn a pixel larger than its box on every side, which leaves a dark rim.
    for (int k = 0; k < LedKinds; ++k) {
        const Box& b = l.leds[std::size_t(k)];
        if (Panel::circleLeds(l.variant)) {
            p.setPen(QPen(QColor(0x08, 0x08, 0x08), 1));
            p.setBrush(QColor(0x08, 0x08, 0x08));
            p.drawEllipse(rect(b).adjusted(-1, -1, 1, 1));
            p.setPen(Print);
            p.drawText(QRectF(b.x + b.w + 3, b.y - 2, 50, b.h + 4), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(ledCaption(l.variant, k)));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x0e, 0x0f, 0x10));
            p.drawRoundedRect(rect(b).adjusted(-1, -1, 1, 1), 1.5, 1.5);
        }
    }

    // The keys that no key picture covers.
    for (int slot = 0; slot < KeySymbols; ++slot) {
        bool covered = false;
        // A picture marked underPicture does not count as covering its key, so that key is drawn
        // into the front as well.
        for (const KeyPictureDesign& k : l.keyPictures)
            covered = covered || (k.key == slot && !k.underPicture);
        if (!covered)
            drawKey(p, rect(l.keys[std::size_t(slot)]), KeySymbol(slot));
    }

    // A label under the keys where there is room.
    const Box& lastKey = l.keys[DownKey];
    const int below = lastKey.y + lastKey.h;
    // Above 24 free pixels the label's box is at least 15 high, enough for 9 pixel letters: it
    // starts 4 below the keys and ends 6 above the lower edge.
    if (l.height - below > 24) {
        QFont label(QStringLiteral("DejaVu Sans"));
        label.setPixelSize(9);
        label.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        p.setFont(label);
        p.setPen(QColor(0x90, 0x94, 0x9a));
        p.drawText(QRectF(0, below + 4, l.width, l.height - below - 10), Qt::AlignCenter,
                   QStringLiteral("PROCESS CONTROLLER"));
    }
    return image;
}

// The program's icon: a controller front with its two displays lit and its keys.
QImage icon(int size)
{
    // Needs an alpha channel for the area outside the rounded body, which is why the icon is saved
    // as PNG and not through save.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // At size 256 one unit is 4 pixels, so the body takes the square from 8 to 248.
    const qreal u = size / 64.0; // drawn on a 64 x 64 grid
    const QRectF outer(2 * u, 2 * u, 60 * u, 60 * u);
    QLinearGradient body(0, outer.top(), 0, outer.bottom());
    body.setColorAt(0, BodyTop);
    body.setColorAt(1, BodyBottom);
    p.setPen(QPen(QColor(0x6a, 0x6e, 0x75), 1.5 * u));
    p.setBrush(body);
    p.drawRoundedRect(outer, 6 * u, 6 * u);

    // Digits take 72 percent of the display's height and stand at the right with a gap of 2 units:
    // at size 256 the upper display is 80 pixels high and gets 57 pixel digits.
    const auto display = [&](const QRectF& r, const QColor& lit, const QString& digits) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x05, 0x05, 0x06));
        p.drawRoundedRect(r, 1.5 * u, 1.5 * u);
        QFont face(QStringLiteral("DSEG7 Classic"));
        face.setPixelSize(int(r.height() * 0.72));
        p.setFont(face);
        p.setPen(lit);
        p.drawText(r.adjusted(0, 0, -2 * u, 0), Qt::AlignRight | Qt::AlignVCenter, digits);
    };
    display(QRectF(8 * u, 9 * u, 48 * u, 20 * u), QColor(0xff, 0x2a, 0x1a), QStringLiteral("25.0"));
    display(QRectF(8 * u, 32 * u, 48 * u, 13 * u), QColor(0x3c, 0xe0, 0x4a), QStringLiteral("300"));
    // Keys are 10.5 units wide and 12.5 apart; one at k = 3 ends at 8 + 37.5 + 10.5 = 56, level
    // with the right edge of the displays.
    for (int k = 0; k < KeySymbols; ++k)
        drawKey(p, QRectF((8 + k * 12.5) * u, 49 * u, 10.5 * u, 8 * u), KeySymbol(k));
    return image;
}

// Takes the name without its extension. A failure is reported here, so the caller only has to keep
// the result.
bool save(const QImage& image, const QDir& dir, const QString& name)
{
    const QString path = dir.filePath(name + QStringLiteral(".jpg"));
    if (!image.save(path, "JPG", 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which reads it when constructed. The offscreen
    // platform lets the tool run without a display, while the application object is still needed
    // for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is made, since Qt takes its own options out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output folder>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    bool ok = true;
    // The save stands to the left of ok in both loops, so one failed picture does not stop the
    // others from being written; the exit code still becomes 1.
    for (const Variant& v : Variants)
        ok = save(front(panelLayout(v.panelIndex)), dir, QString::fromLatin1(v.panel)) && ok;
    for (int k = 0; k < KeySymbols; ++k)
        ok = save(keyPicture(KeySymbol(k)), dir, QString::fromLatin1(KeyPictureFiles[std::size_t(k)])) && ok;
    const QString iconPath = dir.filePath(QStringLiteral("zulkp30.png"));
    if (!icon(256).save(iconPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(iconPath));
        ok = false;
    }
    return ok ? 0 : 1;
}
