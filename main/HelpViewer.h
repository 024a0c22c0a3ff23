#pragma once
// The help system: a text browser window over the HTML help files, one per
// language, in the help folder installed beside the program.
#include <QTextBrowser>

// The language's help file inside the help folder (0 Turkish, 1 English, 2 German).
QString helpFileName(int language);
// <program folder>/help, else the help folder of the source tree.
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
