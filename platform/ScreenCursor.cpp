/*
 * Treats Qt's stack of override cursors as on or off: a second hourglass pushes nothing, and the
 * reset pops every entry.
 */
#include "platform/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

void setHourglass()
{
    if (!QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void setDefaultCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool hourglassShown()
{
    return QGuiApplication::overrideCursor() != nullptr;
}
