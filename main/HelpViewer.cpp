/*
 * Finds the help file of a language and shows it in a text browser window placed over its owner.
 * helpFilePath joins the folder found on disk with the language's file name, and showContents
 * loads that path, or reports it missing. Placing takes two steps that share PendingFrame:
 * placeOnScreenOf sets the geometry with assumed frame margins before the window is shown, then
 * event corrects it once the real margins can be read.
 */
#include "main/HelpViewer.h"

#include "pages/PagePlacement.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>

#ifndef ZUL_SOURCE_HELP_DIR
#define ZUL_SOURCE_HELP_DIR ""
#endif
#ifndef ZUL_INSTALLED_HELP_DIR
#define ZUL_INSTALLED_HELP_DIR "../share/zulkp30/help"
#endif

QString helpFileName(int language)
{
    switch (language) {
    case 0: return QStringLiteral("ZUL Serisi Proses Kontrolör V25/ZUL SERISI PROSES KONTROLÖR.HLP");
    case 2: return QStringLiteral("ZUL Prozess Regler V25/ZUL PROZESS REGLER.HLP");
    // Takes 1 and also any number that has no file of its own, so a name is returned for every
    // value.
    default: return QStringLiteral("ZUL Series Process Controller V25/ZUL SERIES PROCESS CONTROLLER.HLP");
    }
}

QString helpFolderFor(const QString& programFolder)
{
    const QDir folder(programFolder);
    // The first folder that exists wins. For a program in /opt/zul/bin the default candidates are
    // /opt/zul/bin/help and then /opt/zul/share/zulkp30/help, cleaned of its "..". The fallback
    // after the loop is returned without looking whether it exists.
    for (const QString& candidate : {QStringLiteral("help"), QString::fromUtf8(ZUL_INSTALLED_HELP_DIR)}) {
        const QString path = QDir::cleanPath(folder.filePath(candidate));
        if (QFileInfo(path).isDir())
            return path;
    }
    return QString::fromUtf8(ZUL_SOURCE_HELP_DIR);
}

QString helpFolder()
{
    return helpFolderFor(QCoreApplication::applicationDirPath());
}

QString helpFilePath(int language)
{
    return QDir(helpFolder()).filePath(helpFileName(language));
}

QRect helpViewerGeometry(const QSize& wanted, const QMargins& margins, const QRect& ownerFrame, const QRect& available)
{
    const QSize frameSize = (wanted.grownBy(margins)).boundedTo(available.size());
    QRect frame(QPoint(0, 0), frameSize);
    frame.moveCenter(ownerFrame.isValid() ? ownerFrame.center() : available.center());
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    // Left and top are corrected last; as the frame was cut to the area's size, this cannot push
    // the other edges out again. Example: 560x480 with margins 8, 30, 8, 8 is a 576x518 frame.
    // Centred on an owner at 800,100 of 200x200 it starts at 612,-59; in an area of 1024x768 at
    // 0,0 it moves to 448,0, so the client starts at 456,30.
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    return frame.marginsRemoved(margins);
}

THelpViewer::THelpViewer(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    // Keeps the viewer a window of its own although it may have a parent, which still deletes it.
    setWindowFlag(Qt::Window);
    setOpenExternalLinks(false);
    resize(560, 480);
}

bool THelpViewer::showContents(const QString& path, QWidget* owner)
{
    if (!QFileInfo(path).isFile()) {
        Dialogs::current().message(
            owner, QStringLiteral("Help"),
            QStringLiteral("The help file\n%1\ncannot be found.").arg(QDir::toNativeSeparators(path)), MsgIcon::Error,
            MsgButtons::Ok);
        return false;
    }
    // The type is given because the .HLP ending does not tell Qt that the content is HTML.
    setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    const QString title = documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(path).completeBaseName() : title);
    // Must run before show(). A viewer already open keeps the place and size the user gave it.
    if (isHidden())
        placeOnScreenOf(owner);
    show();
    raise();
    activateWindow();
    return true;
}

void THelpViewer::placeOnScreenOf(QWidget* owner)
{
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before its first showing the viewer's frame is not known: it gets the
    // owner's decoration.
    QMargins margins = frameMarginsOf(geometry(), frameGeometry());
    if (margins.isNull() && owner)
        margins = frameMarginsOf(owner->geometry(), owner->frameGeometry());
    const Placing placing{margins, owner ? owner->frameGeometry() : QRect(), screen->availableGeometry()};
    setGeometry(helpViewerGeometry(size(), placing.margins, placing.ownerFrame, placing.available));
    PendingFrame = placing;
}

// The window manager's frame is known once it framed the window, at the
// latest when it activates it.
bool THelpViewer::event(QEvent* event)
{
    const bool handled = QTextBrowser::event(event);
    const QEvent::Type type = event->type();
    if (PendingFrame &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::WindowActivate)) {
        const QMargins margins = frameMarginsOf(geometry(), frameGeometry());
        if (!margins.isNull()) {
            const Placing placing = *PendingFrame;
            // Reset before setGeometry, whose move and resize events come back into this method
            // and would place the window again; hence also the copy.
            PendingFrame.reset();
            if (margins != placing.margins)
                setGeometry(helpViewerGeometry(size(), margins, placing.ownerFrame, placing.available));
        }
    }
    return handled;
}

void THelpViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        PendingFrame.reset();
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}
