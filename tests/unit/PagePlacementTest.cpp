// A page's frame docks at the main window's right edge on every showing,
// the first (frame not yet known) included.
#include "pages/PagePlacement.h"

#include <gtest/gtest.h>

TEST(PagePlacement, FrameStandsAtTheMainWindowsRightEdge)
{
    const QRect mainFrame(100, 50, 240, 400);
    const QMargins decoration(4, 24, 4, 4);
    // Later showings: the page's own frame is known.
    const QPoint later = pageClientPosition(mainFrame, decoration, decoration);
    EXPECT_EQ(later, QPoint(344, 74));
    // First showing: no frame yet; the main window's decoration stands in.
    EXPECT_EQ(pageClientPosition(mainFrame, QMargins(), decoration), later);
    // A page frame of its own wins over the main window's.
    EXPECT_EQ(pageClientPosition(mainFrame, QMargins(2, 20, 2, 2), decoration), QPoint(342, 70));
    // Without decorations the client is the frame.
    EXPECT_EQ(pageClientPosition(mainFrame, QMargins(), QMargins()), QPoint(340, 50));
}

TEST(PagePlacement, MarginsOfClientInFrame)
{
    EXPECT_EQ(frameMarginsOf(QRect(104, 74, 200, 100), QRect(100, 50, 208, 128)), QMargins(4, 24, 4, 4));
    EXPECT_TRUE(frameMarginsOf(QRect(1, 2, 3, 4), QRect(1, 2, 3, 4)).isNull());
}
