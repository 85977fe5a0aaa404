/*
 * Checks the texture cache and the textures it hands out: queued loads finishing in order,
 * dropping of entries, single texel reads, raw pixel uploads and slot pictures painted on demand.
 * All tests go through the Director's one cache, and most write small block pictures to files
 * first, so that sizes and texels are known beforehand. Asynchronous requests are delivered while
 * a test runs the Director's main loop, which is why a test has to drive frames before it looks at
 * what its callbacks recorded.
 */
#include "RenderFixture.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "renderer/SlotFaces.h"
#include "renderer/TextureCache.h"
#include "renderer/TextureReadback.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace cocos2d;
using namespace colours;

class TextureCacheTest : public RenderTest {
protected:
    TextureCache* cache() { return Director::getInstance()->getTextureCache(); }

    // Runs frames until every asynchronous completion arrived (bounded).
    void drain()
    {
        // A steady clock is immune to changes of the system time. When the minute runs out the
        // loop simply returns with requests still pending, and the caller's own expectations then
        // fail instead of the test hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (cache()->getPendingAsyncCount() > 0 && std::chrono::steady_clock::now() < until) {
            Director::getInstance()->mainLoop(1.0f / 60);
            // Asked again after the frame, so the one that delivers the last completion returns
            // without a sleep; otherwise the pause gives the loading work time before the next
            // frame.
            if (cache()->getPendingAsyncCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(TextureCacheTest, AsyncCompletionsArriveInRequestOrderOnTheFrameLoop)
{
    blocks({{red}}, 64).saveToFile(path("a.png"));
    blocks({{green}}, 8).saveToFile(path("b.png"));
    // Both vectors grow together in the callback, so index i of each belongs to the same
    // completion.
    std::vector<std::string> order;
    std::vector<Texture2D*> textures;
    auto done = [&](const std::string& name) {
        // The name is copied because the parameter is gone when the callback runs frames later;
        // the two vectors are captured by reference and have to outlive the drain.
        return [&, name](Texture2D* t) {
            order.push_back(name);
            textures.push_back(t);
        };
    };
    cache()->addImageAsync(path("a.png"), done("a"));
    cache()->addImageAsync(path("missing.png"), done("missing"));
    cache()->addImageAsync(path("a.png"), done("a again"));
    cache()->addImageAsync(path("b.png"), done("b"));
    EXPECT_TRUE(order.empty()); // never inside the request
    drain();
    // Fatal on a mismatch, since the lines below index textures 0 to 3.
    ASSERT_EQ(order, (std::vector<std::string>{"a", "missing", "a again", "b"}));
    ASSERT_NE(textures[0], nullptr);
    EXPECT_EQ(textures[1], nullptr);
    EXPECT_EQ(textures[2], textures[0]); // the duplicate finds the same texture
    ASSERT_NE(textures[3], nullptr);
    EXPECT_EQ(textures[0]->getPixelsWide(), 64);
    EXPECT_EQ(cache()->getTextureForKey(path("b.png")), textures[3]);

    // A texture already cached still completes one frame later, after earlier requests.
    order.clear();
    cache()->addImageAsync(path("slow-missing.png"), done("first"));
    cache()->addImageAsync(path("b.png"), done("cached"));
    drain();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "cached"}));
}

TEST_F(TextureCacheTest, EveryFrameCompletesAtLeastOneRequest)
{
    // However late the loader thread starts, a frame never passes without progress.
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i) {
        files.push_back(path("sheet" + std::to_string(i) + ".png"));
        blocks({{red}}, 32 + i).saveToFile(files.back());
    }
    // A failed load has to be reported too: the callback counts whatever pointer it gets, making
    // seven requests in all.
    files.push_back(path("missing.png"));
    size_t delivered = 0;
    for (const auto& f : files)
        cache()->addImageAsync(f, [&](Texture2D*) { ++delivered; });
    // Counting from 1 lets the frame number be the least number of deliveries: after frame 3 at
    // least 3 of the 7. A frame may deliver more, and no sleep between frames helps the loader
    // along.
    for (size_t frame = 1; frame <= files.size(); ++frame) {
        Director::getInstance()->mainLoop(1.0f / 60);
        EXPECT_GE(delivered, frame) << "after frame " << frame;
    }
    EXPECT_EQ(delivered, files.size());
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, DroppingTheCacheKeepsTexturesInUse)
{
    blocks({{red}}, 4).saveToFile(path("a.png"));
    blocks({{red}}, 4).saveToFile(path("b.png"));
    Texture2D* used = cache()->addImage(path("a.png"));
    ASSERT_NE(used, nullptr);
    // This reference is what separates a.png from b.png, which nobody but the cache holds when
    // unused textures are dropped.
    used->retain();
    cache()->addImage(path("b.png"));
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey(path("a.png")), used);
    EXPECT_EQ(cache()->getTextureForKey(path("b.png")), nullptr);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(used->getPixelsWide(), 4); // still alive through its reference
    // Comparing pointers proves a fresh load only while the old texture is alive, as its address
    // cannot be reused; the release therefore comes afterwards.
    EXPECT_NE(cache()->addImage(path("a.png")), used); // a fresh load afterwards
    used->release();
    EXPECT_EQ(cache()->addImage(path("missing.png")), nullptr);
}

TEST_F(TextureCacheTest, SingleTexelQueriesAreBoundsChecked)
{
    // 3 x 2: an opaque red texel at (0, 0) (top left), a transparent one at (2, 1).
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128,
                                  9, 9, 9, 255,   8, 8, 8, 255,   0, 0, 0, 0};
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(rgba, sizeof rgba, Texture2D::PixelFormat::RGBA8888, 3, 2));
    // Valid x is 0 to 2 and valid y 0 to 1. Texel (2, 0) starts at byte (0 * 3 + 2) * 4 = 8, so
    // its alpha is byte 11, 128; (2, 1) starts at byte 20 and its alpha, byte 23, is 0.
    struct Case {
        int x, y;
        bool inside;
        GLubyte alpha;
    } cases[] = {{0, 0, true, 255}, {2, 0, true, 128}, {2, 1, true, 0},  {-1, 0, false, 0},
                 {3, 0, false, 0},  {0, 2, false, 0},  {0, -1, false, 0}};
    for (const auto& c : cases) {
        // 77 is the alpha of no case, so it shows that a query outside leaves the output
        // untouched, and that the 0 at (2, 1) was really written.
        GLubyte alpha = 77;
        EXPECT_EQ(texture->getAlphaAt(c.x, c.y, &alpha), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(alpha, c.inside ? c.alpha : 77) << c.x << "," << c.y;
        unsigned char px[4] = {1, 2, 3, 4};
        EXPECT_EQ(readTexturePixel(texture->getName(), c.x, c.y, px), c.inside);
        if (c.inside) {
            EXPECT_EQ(px[3], c.alpha);
        }
    }
    unsigned char px[4];
    EXPECT_TRUE(readTexturePixel(texture->getName(), 0, 0, px));
    EXPECT_EQ(px[0], 255);
    // Saved first, because the texture object must not be asked after its last reference is
    // released.
    const GLuint name = texture->getName();
    texture->release();
    EXPECT_FALSE(readTexturePixel(name, 0, 0, px)); // gone with its texture
}

TEST_F(TextureCacheTest, RawPixelFormatsAndShortBuffers)
{
    const unsigned char white3[3 * 4 * 2] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                             255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    auto* bar = new Texture2D();
    // Four by two texels of three bytes need exactly 24 bytes. The content size of 2 x 20 is
    // independent of the pixel size, and the missing alpha channel reads back as 255.
    ASSERT_TRUE(bar->initWithData(white3, sizeof white3, Texture2D::PixelFormat::RGB888, 4, 2, Size(2, 20)));
    Color4B c;
    ASSERT_TRUE(bar->readPixel(3, 1, &c));
    EXPECT_EQ(c, Color4B(255, 255, 255, 255));
    EXPECT_EQ(bar->getContentSize(), Size(2, 20));
    // One byte short, 23 of 24, is refused, and so is a width of zero although the buffer is large
    // enough.
    EXPECT_FALSE(bar->initWithData(white3, sizeof white3 - 1, Texture2D::PixelFormat::RGB888, 4, 2));
    EXPECT_FALSE(bar->initWithData(white3, sizeof white3, Texture2D::PixelFormat::RGB888, 0, 2));
    bar->release();
}

// A slot animation's frames are painted as they show: making the textures of forty frames (what
// making the animation does) paints none, drawing one paints that one, with the painter's pixels.
TEST_F(TextureCacheTest, SlotPicturesArePaintedWhenFirstDrawn)
{
    // The counter runs on across calls, so the test compares differences rather than absolute
    // numbers.
    const unsigned before = slotfaces::paintedCount();
    std::vector<Texture2D*> frames;
    for (int frame = 1; frame <= 40; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "Shuihu/Animation/Drum/Drum_%02d.png", frame);
        frames.push_back(cache()->addImage(name));
        ASSERT_NE(frames.back(), nullptr) << name;
    }
    EXPECT_EQ(slotfaces::paintedCount(), before);
    Image painted;
    ASSERT_TRUE(slotfaces::drawSlotImage("Shuihu/Animation/Drum/Drum_07.png", painted));
    // The size must be right before the frame has been drawn. Names count from 1, so index 6 holds
    // Drum_07.
    EXPECT_EQ(frames[6]->getPixelsWide(), painted.getWidth());
    EXPECT_EQ(frames[6]->getPixelsHigh(), painted.getHeight());

    Node* root = Node::create();
    Sprite* drum = Sprite::createWithTexture(frames[6]);
    drum->setAnchorPoint(Vec2::ZERO);
    root->addChild(drum);
    // Taken anew after the reference picture was painted, so that only the rendering below can
    // account for the increase of one.
    const unsigned beforeDrawing = slotfaces::paintedCount();
    render(root);
    EXPECT_EQ(slotfaces::paintedCount(), beforeDrawing + 1);
    const Image shown = frames[6]->getImage();
    // The lengths must match before memcmp reads that many bytes from both pictures.
    ASSERT_EQ(shown.getDataLen(), painted.getDataLen());
    EXPECT_EQ(std::memcmp(shown.getData(), painted.getData(), shown.getDataLen()), 0);
}
