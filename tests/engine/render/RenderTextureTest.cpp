/*
 * Checks a picture drawn into a render texture along three routes: read back as an Image, shown on
 * screen as a node, and saved to a PNG that is loaded again. The first test draws its patch
 * between beginWithClear() and end() and reads only after end(). The second saves a whole rendered
 * frame instead and checks which way up it lands in the file.
 */
#include "RenderFixture.h"

#include "2d/Layer.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"

using namespace cocos2d;
using namespace colours;

class RenderTextureTest : public RenderTest {};

TEST_F(RenderTextureTest, DrawsOffscreenReadsBackAndShowsItsPicture)
{
    RenderTexture* rt = RenderTexture::create(40, 30);
    ASSERT_NE(rt, nullptr);
    LayerColor* patch = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    patch->setPosition(5, 5); // bottom left of the picture
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitNode(patch);
    rt->end();

    Image image = rt->newImage();
    ASSERT_EQ(image.getWidth(), 40);
    ASSERT_EQ(image.getHeight(), 30);
    auto at = [&](int x, int row) {
        const unsigned char* p = image.getData() + (static_cast<size_t>(row) * 40 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // The patch covers 5..15 both ways, counted from the bottom, so height 8 is row 30 - 1 - 8 =
    // 21, the row readPixel() is given below.
    EXPECT_TRUE(near(at(8, 30 - 1 - 8), blue)); // row 0 is the top
    EXPECT_TRUE(near(at(30, 5), red));
    Color4B texel;
    ASSERT_TRUE(rt->getTexture()->readPixel(8, 21, &texel));
    EXPECT_TRUE(near(texel, blue));

    // On screen the node shows the picture the right way up.
    rt->setPosition(100, 80);
    Node* root = Node::create();
    root->addChild(rt);
    render(root);
    // With the picture's lower left corner at (100, 80), its point (8, 8) lands on (108, 88).
    EXPECT_TRUE(near(pixel(108, 88), blue));
    EXPECT_TRUE(near(pixel(130, 100), red));

    ASSERT_TRUE(rt->saveToFile(path("shot.png")));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(path("shot.png")));
    EXPECT_EQ(saved.getWidth(), 40);
}

TEST_F(RenderTextureTest, FrameCanBeSavedAsPng)
{
    LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
    Node* root = Node::create();
    root->addChild(layer);
    render(root);
    ASSERT_TRUE(renderer->saveToPNG(path("frame.png")));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(path("frame.png")));
    ASSERT_EQ(saved.getWidth(), kWidth);
    ASSERT_EQ(saved.getHeight(), kHeight);
    const unsigned char* bottomLeft = saved.getData() + (static_cast<size_t>(kHeight - 1) * kWidth) * 4;
    EXPECT_EQ(bottomLeft[1], 255);
    EXPECT_EQ(saved.getData()[1], 0); // top left stays black
}
