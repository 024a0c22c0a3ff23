#pragma once
// The seven parameter pages, and the order in which each whole-controller
// operation and the start-up take them.
#include <array>

enum class PageId { Input, Io1, Io2, Io3, Pid, Set, Genn };
inline constexpr int PageCount = 7;

// What a whole write takes of a page: all of it, or of the general page the
// rows before the controller's own serial settings and those settings, which
// go last: once its address or baud rate changes, the controller no longer
// answers the writes after them.
enum class WritePart { All, BeforeSerialSettings, SerialSettings };

struct PageWrite {
    PageId page;
    WritePart part;
};

struct PageOrders {
    // The start-up's page reads and read all.
    std::array<PageId, PageCount> read;
    // Write all. The general page's set-value limits are checked and scaled
    // with the scale and the decimals that the input and module pages set:
    // they go after those pages and before the set page's values they limit.
    std::array<PageWrite, PageCount + 1> write;
    // Opening a parameter file: every page checks the list, then every page
    // takes it, in this order.
    std::array<PageId, PageCount> load;
};

// clang-format off
inline constexpr PageOrders PageOrder{
    .read = {PageId::Input, PageId::Io1, PageId::Io2, PageId::Io3, PageId::Pid, PageId::Set, PageId::Genn},
    .write = {{
        {PageId::Input, WritePart::All},
        {PageId::Io1, WritePart::All},
        {PageId::Io2, WritePart::All},
        {PageId::Io3, WritePart::All},
        {PageId::Genn, WritePart::BeforeSerialSettings},
        {PageId::Pid, WritePart::All},
        {PageId::Set, WritePart::All},
        {PageId::Genn, WritePart::SerialSettings},
    }},
    .load = {PageId::Input, PageId::Genn, PageId::Io1, PageId::Io2, PageId::Io3, PageId::Pid, PageId::Set},
};
// clang-format on

inline constexpr int pageIndex(PageId page)
{
    return int(page);
}
