#pragma once
// The help system: a text browser window over the HTML help files, one per
// language, in the help folder beside the program or installed with it.
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QTextBrowser>
#include <optional>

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

// Where the help viewer opens: its frame (the client and the margins around
// it) as large as wanted but no larger than the available area, centred on
// the owner's frame (on the area without one) and moved wholly inside the
// area. Gives the client geometry.
QRect helpViewerGeometry(const QSize& wanted, const QMargins& margins, const QRect& ownerFrame, const QRect& available);

class THelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Shows the file's contents page; a file that is not there is reported
    // in a box over the owner instead. False when nothing was shown. A
    // viewer that was not open opens over the owner, wholly on the
    // available area of the owner's screen.
    bool showContents(const QString& path, QWidget* owner);

protected:
    // Escape closes the viewer.
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void placeOnScreenOf(QWidget* owner);

    // Where the last opening placed the viewer, until the window manager's
    // frame is known: a frame other than the one assumed places it again.
    struct Placing {
        QMargins margins;
        QRect ownerFrame;
        QRect available;
    };
    std::optional<Placing> PendingFrame;
};
