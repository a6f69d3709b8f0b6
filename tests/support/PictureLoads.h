// Checks shared by the picture loaders' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gfx/Picture.h"

// Both consumers of a picture file fail, and each leaves its record empty.
inline void expectBothFailCleanly(const std::string& path)
{
    Picture picture;
    EXPECT_FALSE(loadPicture(picture, path, true));
    EXPECT_EQ(picture.pixels, nullptr);
    EXPECT_EQ(picture.faint, nullptr);
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(picture.height, 0);
    Image image;
    EXPECT_FALSE(loadThumbnail(image, path, true, 200, 148));
    EXPECT_EQ(image.thumbnail, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
}
