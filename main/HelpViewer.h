#pragma once
// The help system: a text browser window over the HTML help files, one per
// language, in the help folder beside the program or installed with it.
#include <QTextBrowser>

// The language's help file inside the help folder (0 Turkish, 1 English, 2 German).
QString helpFileName(int language);
// The help folder for a program in the folder: <folder>/help in the build
// tree, else the installed one (share/zulkp30/help beside the program's
// bin), else the help folder of the source tree.
QString helpFolderFor(const QString& programFolder);
// The help folder of the running program.
QString helpFolder();
// The full path of the language's help file.
QString helpFilePath(int language);

class THelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Shows the file's contents page; a file that is not there is reported
    // in a box over the owner instead. False when nothing was shown.
    bool showContents(const QString& path, QWidget* owner);
};
