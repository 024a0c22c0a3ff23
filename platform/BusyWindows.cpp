#include "platform/BusyWindows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

namespace {

bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close: // the window manager's close button
        return event->spontaneous();
    case QEvent::Shortcut: // only a key starts one
        return true;
    default: return false;
    }
}

class InputDrop final : public QObject {
public:
    int modal = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (modal == 0 && isUserInput(event))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

int depth = 0;
InputDrop* drop = nullptr;

// What the window system queued is delivered now, into the drop. Timers wait
// for the event loop: no poll or other work starts from here.
void dropQueuedInput()
{
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

} // namespace

void BusyWindows::begin()
{
    if (depth++ > 0 || !QCoreApplication::instance())
        return;
    drop = new InputDrop;
    QCoreApplication::instance()->installEventFilter(drop);
}

void BusyWindows::end()
{
    if (depth == 0 || --depth > 0 || !drop)
        return;
    if (drop->modal == 0)
        dropQueuedInput();
    QCoreApplication::instance()->removeEventFilter(drop);
    delete drop;
    drop = nullptr;
}

bool BusyWindows::active()
{
    return drop != nullptr;
}

void BusyWindows::repaint()
{
    if (!drop || drop->modal > 0)
        return;
    const QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    QCoreApplication::processEvents(flags);
    // An X connection hands over what was drawn (and a window to map) only
    // when the event loop is about to wait: an event of its own lets it wait
    // without waiting.
    QCoreApplication::postEvent(drop, new QEvent(QEvent::User));
    QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
}

void BusyWindows::beginModal()
{
    if (!drop)
        return;
    if (drop->modal == 0)
        dropQueuedInput();
    ++drop->modal;
}

void BusyWindows::endModal()
{
    if (drop && drop->modal > 0)
        --drop->modal;
}
