#include "paramset/PageOrder.h"

#include <gtest/gtest.h>

namespace {

using enum PageId;
using enum WritePart;

using Order = std::array<PageId, PageCount>;
using WriteOrder = std::array<PageWrite, PageCount + 1>;

// An entry left out of a braced order is the input page.
constexpr Order Gap = {Input, Io1, Io2, Io3, Pid, Set};
constexpr Order Twice = {Input, Io1, Io2, Io2, Pid, Set, Genn};
constexpr std::array<PageId, PageCount - 1> Short = {Input, Io1, Io2, Io3, Pid, Set};
constexpr std::array<PageId, PageCount + 1> Long = {Input, Io1, Io2, Io3, Pid, Set, Genn, Genn};
constexpr Order OutOfRange = {Input, Io1, Io2, Io3, Pid, Set, PageId(PageCount)};
constexpr Order Shuffled = {Genn, Set, Pid, Io3, Io2, Io1, Input};

static_assert(!isPageOrder(Gap));
static_assert(!isPageOrder(Twice));
static_assert(!isPageOrder(Short));
static_assert(!isPageOrder(Long));
static_assert(!isPageOrder(OutOfRange));
static_assert(isPageOrder(Shuffled));

// clang-format off
constexpr WriteOrder WriteGap = {{
    {Input, All}, {Io1, All}, {Io2, All}, {Io3, All},
    {Genn, BeforeSerialSettings}, {Pid, All}, {Genn, SerialSettings},
}};
constexpr WriteOrder GeneralWhole = {{
    {Input, All}, {Io1, All}, {Io2, All}, {Io3, All}, {Genn, All}, {Pid, All}, {Set, All}, {Genn, SerialSettings},
}};
constexpr WriteOrder PartTwice = {{
    {Input, All}, {Io1, All}, {Io2, All}, {Io3, All},
    {Genn, BeforeSerialSettings}, {Pid, All}, {Set, All}, {Genn, BeforeSerialSettings},
}};
constexpr WriteOrder OtherPageInParts = {{
    {Input, All}, {Io1, All}, {Io2, All}, {Io3, All},
    {Genn, BeforeSerialSettings}, {Pid, BeforeSerialSettings}, {Set, All}, {Genn, SerialSettings},
}};
constexpr WriteOrder PageTwiceNoSet = {{
    {Input, All}, {Io1, All}, {Io2, All}, {Io3, All},
    {Genn, BeforeSerialSettings}, {Pid, All}, {Pid, All}, {Genn, SerialSettings},
}};
constexpr std::array<PageWrite, PageCount> WriteShort = {{
    {Input, All}, {Io1, All}, {Io2, All}, {Io3, All}, {Pid, All}, {Set, All}, {Genn, BeforeSerialSettings},
}};
constexpr WriteOrder SerialFirst = {{
    {Genn, SerialSettings}, {Input, All}, {Io1, All}, {Io2, All}, {Io3, All},
    {Genn, BeforeSerialSettings}, {Pid, All}, {Set, All},
}};
// clang-format on

static_assert(!isPageWriteOrder(WriteGap));
static_assert(!isPageWriteOrder(GeneralWhole));
static_assert(!isPageWriteOrder(PartTwice));
static_assert(!isPageWriteOrder(OtherPageInParts));
static_assert(!isPageWriteOrder(PageTwiceNoSet));
static_assert(!isPageWriteOrder(WriteShort));
// Every part once is a permutation; the order of the parts is the table's.
static_assert(isPageWriteOrder(SerialFirst));

} // namespace

// The program's own orders are checked where they are defined, at compile time.
TEST(PageOrder, AnIncompleteOrRepeatingOrderIsRefused)
{
    EXPECT_FALSE(isPageOrder(Gap));
    EXPECT_FALSE(isPageOrder(Twice));
    EXPECT_TRUE(isPageOrder(Shuffled));
    EXPECT_FALSE(isPageWriteOrder(WriteGap));
    EXPECT_FALSE(isPageWriteOrder(GeneralWhole));
    EXPECT_FALSE(isPageWriteOrder(PartTwice));
    EXPECT_TRUE(isPageWriteOrder(PageOrder.write));
}
