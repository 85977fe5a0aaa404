#include "renderer/Image.h"
#include "renderer/ImageLibrary.h"

#include "base/ccLog.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// A 3x2 RGBA picture file: red, green, half-clear blue / (10,20,30,40), (200,100,50), clear.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00, 0x00, 0x00,
    0x1d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19, 0xfe, 0x37, 0x30,
    0x70, 0x89, 0xc8, 0x69, 0x9c, 0x48, 0x31, 0x02, 0x72, 0x18, 0x18, 0x00, 0x7d, 0xc1, 0x08, 0x3d, 0xe6, 0xeb,
    0x6d, 0x93, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const std::vector<unsigned char> kPixels = {255, 0,  0,  255, 0,   255, 0,  255, 0, 0, 255, 128,
                                            10,  20, 30, 40,  200, 100, 50, 255, 0, 0, 0,   0};

std::vector<unsigned char> pixelsOf(const Image& image)
{
    return std::vector<unsigned char>(image.getData(), image.getData() + image.getDataLen());
}

} // namespace

// The picture library is loaded by name the first time a picture is decoded or saved. Each test
// runs in a process of its own, so here the first decodes are the loader threads' own, racing.
TEST(ImageLibrary, PicturesDecodeAndSaveThroughTheLibraryLoadedOnDemand)
{
    std::vector<Image> decoded(4);
    std::vector<std::thread> threads;
    for (Image& image : decoded)
        threads.emplace_back([&image] { image.initWithImageData(kPng, sizeof kPng); });
    for (std::thread& t : threads)
        t.join();
    for (const Image& image : decoded) {
        ASSERT_EQ(image.getWidth(), 3);
        ASSERT_EQ(image.getHeight(), 2);
        EXPECT_EQ(pixelsOf(image), kPixels);
    }

    TempDir dir;
    ASSERT_TRUE(decoded[0].saveToFile(dir.path() + "again.png"));
    Image reread;
    ASSERT_TRUE(reread.initWithImageFileAt(dir.path() + "again.png"));
    EXPECT_EQ(pixelsOf(reread), kPixels);
    EXPECT_NE(imagelib::load(), nullptr);
}

TEST(ImageLibrary, MissingLibraryIsALoggedFailure)
{
    std::vector<std::string> lines;
    setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(imagelib::open("libSDL2_image-absent.so.0"), nullptr);
    setLogHook(nullptr);
    EXPECT_TRUE(anyLineContains(lines, "Image: cannot load the picture library")) << ::testing::PrintToString(lines);
}
