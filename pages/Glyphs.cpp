/*
 * Draws the small button pictures in code, so no image files are needed. A request for a glyph
 * makes a transparent pixmap, lets one switch paint the picture from shared shapes (paper sheet,
 * arrow, controller front) and wraps the result in an icon. Later shapes cover earlier ones, so
 * the order of the calls is part of each picture.
 */
#include "pages/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Side of the square pixmap in pixels; the coordinates in draw are fixed numbers for this size and
// do not scale with it.
constexpr int Size = 20;

const QColor Ink(40, 40, 40);
const QColor Paper(250, 250, 245);
const QColor Folder(222, 184, 80);
const QColor Disk(60, 90, 160);
const QColor Device(70, 70, 78);
const QColor Down(30, 140, 60);
const QColor Up(30, 90, 200);

// Leaves the painter with the grey line pen, so a caller that goes on drawing outlines must set
// its own pen, as Print does.
void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // For a sheet from 1.5 to 11.5 the lines fall at 4.5, 7 and 9.5; the next, at 12, is past the
    // limit of 10.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// A vertical arrow with its shaft centred at x, from y0 to the tip at y1.
void arrow(QPainter& p, qreal x, qreal y0, qreal y1, const QColor& colour)
{
    // The sign keeps the head behind the tip in both directions: going down from 2 to 12.5 the
    // head starts at 8, going up from 12.5 to 2 it starts at 6.5.
    const qreal dir = y1 > y0 ? 1 : -1;
    QPainterPath path;
    path.moveTo(x - 1.8, y0);
    path.lineTo(x + 1.8, y0);
    path.lineTo(x + 1.8, y1 - dir * 4.5);
    path.lineTo(x + 4.5, y1 - dir * 4.5);
    path.lineTo(x, y1);
    path.lineTo(x - 4.5, y1 - dir * 4.5);
    path.lineTo(x - 1.8, y1 - dir * 4.5);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(140), 0.8));
    p.setBrush(colour);
    p.drawPath(path);
}

// The controller: a small front with a display.
void device(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Device);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 60, 40));
    // With the usual height of 5 the display is 5 / 2 - 1 = 1.5 high.
    p.drawRect(QRectF(r.left() + 2, r.top() + 1.5, r.width() - 4, r.height() / 2 - 1));
}

// Most outlines sit on half coordinates, so a pen one unit wide covers whole pixels and stays
// sharp under antialiasing.
void draw(QPainter& p, Glyph kind)
{
    switch (kind) {
    case Glyph::Open: {
        p.setPen(QPen(Ink, 1));
        p.setBrush(Folder.darker(115));
        p.drawRect(QRectF(2.5, 5.5, 15, 11));
        p.drawRect(QRectF(2.5, 3.5, 6, 2));
        p.setBrush(Folder);
        QPolygonF front;
        front << QPointF(5, 8.5) << QPointF(18.5, 8.5) << QPointF(16, 16.5) << QPointF(2.5, 16.5);
        p.drawPolygon(front);
        break;
    }
    case Glyph::Save:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Disk);
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        p.setBrush(Paper);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(QColor(200, 200, 205));
        p.drawRect(QRectF(5.5, 11.5, 9, 6));
        p.setBrush(Disk);
        p.drawRect(QRectF(11.5, 3.5, 2, 4));
        break;
    case Glyph::Print:
        // Painted first so that the printer body, which starts at 7.5, covers the sheet's lower
        // edge at 8.5.
        sheet(p, QRectF(5.5, 1.5, 9, 7));
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(180, 180, 185));
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
        p.setBrush(Paper);
        p.drawRect(QRectF(5.5, 12.5, 9, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(Down);
        p.drawEllipse(QPointF(15.5, 9.8), 1, 1);
        break;
    case Glyph::DownloadCurrent:
        sheet(p, QRectF(1.5, 1.5, 8, 10));
        device(p, QRectF(9.5, 13.5, 9, 5));
        arrow(p, 14, 2, 12.5, Down);
        break;
    case Glyph::UploadCurrent:
        sheet(p, QRectF(1.5, 1.5, 8, 10));
        device(p, QRectF(9.5, 13.5, 9, 5));
        arrow(p, 14, 12.5, 2, Up);
        break;
    case Glyph::DownloadAll:
        // The rear sheet goes first; the front one, 2 units up and left, then covers most of it.
        sheet(p, QRectF(3.5, 3.5, 7, 9));
        sheet(p, QRectF(1.5, 1.5, 7, 9));
        device(p, QRectF(9.5, 13.5, 9, 5));
        arrow(p, 12, 2, 12.5, Down);
        arrow(p, 16.5, 2, 12.5, Down);
        break;
    case Glyph::UploadAll:
        sheet(p, QRectF(3.5, 3.5, 7, 9));
        sheet(p, QRectF(1.5, 1.5, 7, 9));
        device(p, QRectF(9.5, 13.5, 9, 5));
        arrow(p, 12, 12.5, 2, Up);
        arrow(p, 16.5, 12.5, 2, Up);
        break;
    case Glyph::WriteRow:
        device(p, QRectF(4.5, 13.5, 11, 5));
        arrow(p, 10, 1.5, 12.5, Down);
        break;
    }
}

} // namespace

QIcon glyph(Glyph kind)
{
    QPixmap pixmap(Size, Size);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the icon takes the pixmap; a pixmap should not
        // be copied while it is being painted on.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, kind);
    }
    QIcon icon(pixmap);
    return icon;
}
