/*
 * Drives readParameterImage against a FakeController and checks both the requests it sends and the
 * words it leaves in the image. The images start out filled with 7, so that words a failed read
 * left alone can be recognised afterwards.
 */
#include "paramset/ParameterImage.h"

#include "FakeController.h"

#include <gtest/gtest.h>

namespace {

ParameterImage filledWith(std::uint16_t word)
{
    ParameterImage image;
    image.fill(word);
    return image;
}

} // namespace

TEST(ParameterImage, ThreeBlocksFillEveryWord)
{
    FakeController c;
    for (int a = 0; a < ParameterRegisterCount; ++a)
        c.setHolding(a, 1000 + a);
    c.setHolding(84, 65535);
    ParameterImage image = filledWith(7);
    EXPECT_TRUE(readParameterImage(c, image));
    ASSERT_EQ(c.reads.size(), 3u);
    // The blocks join without gap or overlap: 0 + 84 = 84, 84 + 85 = 169, and 169 + 14 = 183.
    const int expected[3][2] = {{0, 84}, {84, 85}, {169, 14}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c.reads[i].function, 3);
        EXPECT_EQ(c.reads[i].address, expected[i][0]);
        EXPECT_EQ(c.reads[i].count, expected[i][1]);
    }
    EXPECT_EQ(image[0], 1000);
    EXPECT_EQ(image[84], 65535);
    EXPECT_EQ(image[182], 1182);
}

TEST(ParameterImage, DeadLinkSendsOneRequestAndKeepsTheImage)
{
    FakeController c;
    c.readFails = [](const FakeController::Read&) { return true; };
    ParameterImage image = filledWith(7);
    EXPECT_FALSE(readParameterImage(c, image));
    EXPECT_EQ(c.reads.size(), 1u);
    EXPECT_EQ(image, filledWith(7));
}

TEST(ParameterImage, OnlyTheThirdBlockFailing)
{
    FakeController c;
    for (int a = 0; a < ParameterRegisterCount; ++a)
        c.setHolding(a, a);
    // Register 175 lies in the third block, 169 to 182, so the first two blocks are already stored
    // when the read fails.
    c.failHolding(175);
    ParameterImage image = filledWith(7);
    EXPECT_FALSE(readParameterImage(c, image));
    EXPECT_EQ(c.reads.size(), 3u);
    EXPECT_EQ(image[0], 0);
    EXPECT_EQ(image[168], 168);
    for (int a = 169; a < ParameterRegisterCount; ++a)
        EXPECT_EQ(image[std::size_t(a)], 7) << a;
}
