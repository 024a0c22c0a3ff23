#pragma once
// Where each line of the printed parameter list goes: pages of equal height,
// one pitch (text height + 10) a line, the first line of a page three pitches
// from the top, a page full once the next line's top would reach nine tenths
// of its height.
#include <vector>

struct PrintedLine {
    int page = 0; // 0-based
    int y = 0;    // top of the line, printer units
};

inline constexpr int PrintLeft = 500;
inline constexpr int PrintFirstLine = 3;

// One entry a line, in order. A new page is begun only for a line that
// follows; a list that ends a page exactly leaves no empty page behind.
std::vector<PrintedLine> printLayout(int lineCount, int pageHeight, int textHeight);
