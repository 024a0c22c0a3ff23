/*
 * Places the lines by counting pitches from the top of the page and starting the count again on
 * each new page.
 */
#include "paramset/PrintLayout.h"

std::vector<PrintedLine> printLayout(int lineCount, int pageHeight, int textHeight)
{
    std::vector<PrintedLine> lines;
    lines.reserve(std::size_t(lineCount > 0 ? lineCount : 0));
    const int pitch = textHeight + 10;
    // With height 1000 and text height 90, lines stand at 300 to 800, six a page, because 900
    // reaches the limit.
    const int limit = pageHeight - pageHeight / 10;
    int page = 0;
    int number = PrintFirstLine;
    for (int i = 0; i < lineCount; ++i) {
        lines.push_back({.page = page, .y = pitch * number});
        ++number;
        // A pitch of 0 or less never fills a page.
        if (pitch > 0 && pitch * number >= limit && i + 1 < lineCount) {
            ++page;
            number = PrintFirstLine;
        }
    }
    return lines;
}
