#include "main/HelpViewer.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    default: return QStringLiteral("ZUL Series Process Controller V25/ZUL SERIES PROCESS CONTROLLER.HLP");
    }
}

QString helpFolderFor(const QString& programFolder)
{
    const QDir folder(programFolder);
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

THelpViewer::THelpViewer(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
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
    setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    const QString title = documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(path).completeBaseName() : title);
    show();
    raise();
    activateWindow();
    return true;
}
