#pragma once
// The seven parameter pages, and the order in which each whole-controller
// operation and the start-up take them.
#include <array>
#include <cstddef>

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

inline constexpr int pageIndex(PageId page)
{
    return int(page);
}

// Whether a page's write goes in two parts, the serial settings last.
inline constexpr bool writesInParts(PageId page)
{
    return page == PageId::Genn;
}

// Whether an order holds every page exactly once: a page left out would
// otherwise be value-initialised to the input page, run twice.
template <std::size_t N>
constexpr bool isPageOrder(const std::array<PageId, N>& order)
{
    if (N != std::size_t(PageCount))
        return false;
    std::array<bool, PageCount> seen{};
    for (const PageId page : order) {
        const int i = pageIndex(page);
        if (i < 0 || i >= PageCount || seen[std::size_t(i)])
            return false;
        seen[std::size_t(i)] = true;
    }
    return true;
}

// Whether a write order holds every part of every page exactly once: the
// general page by its two parts, every other page whole.
template <std::size_t N>
constexpr bool isPageWriteOrder(const std::array<PageWrite, N>& order)
{
    constexpr int PartCount = 3;
    std::array<std::array<bool, PartCount>, PageCount> seen{};
    int parts = 0;
    for (const PageWrite& step : order) {
        const int i = pageIndex(step.page);
        const int part = int(step.part);
        if (i < 0 || i >= PageCount || part < 0 || part >= PartCount ||
            (step.part == WritePart::All) == writesInParts(step.page) || seen[std::size_t(i)][std::size_t(part)])
            return false;
        seen[std::size_t(i)][std::size_t(part)] = true;
        ++parts;
    }
    for (int i = 0; i < PageCount; ++i)
        parts -= writesInParts(PageId(i)) ? 2 : 1;
    return parts == 0;
}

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

static_assert(isPageOrder(PageOrder.read), "the read order must hold every page once");
static_assert(isPageWriteOrder(PageOrder.write), "the write order must hold every page's parts once");
static_assert(isPageOrder(PageOrder.load), "the load order must hold every page once");
