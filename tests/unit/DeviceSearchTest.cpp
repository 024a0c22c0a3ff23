// The search after a lost device: when a start-up box is due.
#include "main/DeviceSearch.h"

#include <gtest/gtest.h>

TEST(DeviceSearch, OutsideASearchEveryBoxIsDue)
{
    DeviceSearch search;
    EXPECT_FALSE(search.active());
    EXPECT_TRUE(search.boxDue("a"));
    EXPECT_TRUE(search.boxDue("a"));
}

TEST(DeviceSearch, WithinASearchEachTextOnceUntilItEnds)
{
    DeviceSearch search;
    search.begin();
    EXPECT_TRUE(search.active());
    EXPECT_TRUE(search.boxDue("a"));
    EXPECT_FALSE(search.boxDue("a"));
    EXPECT_TRUE(search.boxDue("b"));
    // A further tick of the same search keeps what was shown.
    search.begin();
    EXPECT_FALSE(search.boxDue("a"));

    search.end();
    EXPECT_FALSE(search.active());
    EXPECT_TRUE(search.boxDue("a"));
    // A new search shows its boxes again.
    search.begin();
    EXPECT_TRUE(search.boxDue("a"));
}
