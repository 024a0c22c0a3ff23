#pragma once
// Where a page window goes: its frame's top-left corner at the main window's
// frame's top-right corner.
#include <QMargins>
#include <QPoint>
#include <QRect>

// A window's frame margins: the frame's extent around the client area.
inline QMargins frameMarginsOf(const QRect& client, const QRect& frame)
{
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The page's client position. Until the page has been on screen its frame is
// not known (no margins); it gets the main window's decoration, so that the
// first showing stands where every later one does.
inline QPoint pageClientPosition(const QRect& mainFrame, const QMargins& pageMargins, const QMargins& mainMargins)
{
    const QMargins m = pageMargins.isNull() ? mainMargins : pageMargins;
    return {mainFrame.x() + mainFrame.width() + m.left(), mainFrame.y() + m.top()};
}
