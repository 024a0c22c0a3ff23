/*
 * Copies the parameter registers into the image block by block and stops at the first read that
 * does not return 1.
 */
#include "paramset/ParameterImage.h"

namespace {

struct ImageBlock {
    int first;
    int count;
};
// clang-format off
constexpr ImageBlock ImageBlocks[] = {
    {.first = 0, .count = 84},
    {.first = 84, .count = 85},
    {.first = 169, .count = 14},
};
// clang-format on
static_assert(ImageBlocks[2].first + ImageBlocks[2].count == ParameterRegisterCount);

} // namespace

bool readParameterImage(RegisterIo& io, ParameterImage& image, OperationProgress* progress)
{
    for (const ImageBlock& block : ImageBlocks) {
        if (io.readHolding(block.first, block.count) != 1)
            return false;
        // Words are indexed from the block's own start: word 0 of the second block goes to
        // image[84].
        for (int i = 0; i < block.count; ++i)
            image[std::size_t(block.first + i)] = io.word(i);
        if (progress)
            progress->advance(block.count);
    }
    return true;
}
