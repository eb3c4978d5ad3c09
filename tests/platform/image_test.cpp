#include "platform/image.hpp"

#include <gtest/gtest.h>

namespace tav {
namespace {

// Sizes and offsets in a picture are worked out in 64 bits: a room-sized picture of 65536 x 65537 holds more
// pixels than an int counts (the int product went negative and indexed out of the picture).
TEST(Image, SizesAndOffsetsPastTwoGigapixelsDoNotOverflow) {
    EXPECT_EQ(Image::area(65536, 65537), 4295032832u);
    Image wide;  // the sizes only: nothing allocated
    wide.width = 65536;
    wide.height = 65537;
    EXPECT_EQ(wide.offset(65535, 65536), 65536ull * 65536ull + 65535ull);
    const Image small(3, 2, c_white);
    EXPECT_EQ(small.pixels.size(), 6u);
    EXPECT_EQ(small.offset(2, 1), 5u);
}

}  // namespace
}  // namespace tav
