#include "RenderFixture.h"

#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "renderer/MissingArt.h"
#include "renderer/TextureReadback.h"

#include <cstring>
#include <memory>

using namespace cocos2d;
using namespace colours;

namespace {

// 12 x 10: a ring of opaque and translucent colours around a hole, a fully transparent texel that
// still carries colour (SDL must hand it back as it is), and a notch cut into one edge.
Image pictureWithHoles()
{
    const int w = 12, h = 10;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = px.data() + (static_cast<size_t>(y) * w + x) * 4;
            const bool hole = x >= 4 && x < 8 && y >= 3 && y < 7;
            const bool notch = x == 11 && y < 4;
            p[0] = static_cast<unsigned char>(20 * x + 3);
            p[1] = static_cast<unsigned char>(25 * y + 1);
            p[2] = static_cast<unsigned char>((x * 7 + y * 13) & 0xff);
            p[3] = hole || notch ? 0 : static_cast<unsigned char>(x < 2 ? 255 : 60 + 15 * y);
        }
    Image image;
    image.initWithRGBA(px.data(), w, h);
    return image;
}

bool samePixels(const Image& a, const Image& b)
{
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() && a.getDataLen() == b.getDataLen() &&
           std::memcmp(a.getData(), b.getData(), a.getDataLen()) == 0;
}

struct Answers {
    std::vector<int> alpha; // -1: outside
    std::vector<Color4B> rgba;
};

// Every texel and a border of points outside, through each way of asking.
Answers ask(const Texture2D* t)
{
    Answers out;
    for (int y = -1; y <= t->getPixelsHigh(); ++y)
        for (int x = -1; x <= t->getPixelsWide(); ++x) {
            GLubyte a = 7;
            out.alpha.push_back(t->getAlphaAt(x, y, &a) ? a : -1);
            Color4B c(1, 2, 3, 4);
            unsigned char raw[4] = {9, 9, 9, 9};
            const bool read = t->readPixel(x, y, &c);
            EXPECT_EQ(readTexturePixel(t->getName(), x, y, raw), read);
            if (read) {
                EXPECT_EQ(Color4B(raw[0], raw[1], raw[2], raw[3]), c);
            }
            out.rgba.push_back(read ? c : Color4B(1, 2, 3, 4));
        }
    return out;
}

} // namespace

class TexturePixelsTest : public RenderTest {
protected:
    // One frame of the picture drawn twice, at 1:1 and scaled, over a grey background.
    Image frameOf(Texture2D* texture)
    {
        Node* root = Node::create();
        Sprite* plain = Sprite::createWithTexture(texture);
        plain->setPosition(40, 40);
        Sprite* scaled = Sprite::createWithTexture(texture);
        scaled->setPosition(120, 90);
        scaled->setScale(3.5f);
        root->addChild(plain);
        root->addChild(scaled);
        renderer->beginFrame(Color4B(90, 90, 90, 255));
        root->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer->endFrame();
        return renderer->captureImage();
    }
};

TEST_F(TexturePixelsTest, DrawnPicturesKeepNoCopyAndStillAnswerEveryTexelQuery)
{
    const Image original = pictureWithHoles();
    Texture2D* texture = textureOf(original);
    ASSERT_TRUE(texture->holdsPixels());
    const Answers before = ask(texture);
    // The reference frame from a texture that keeps its copy (read before it is uploaded).
    Texture2D* reference = textureOf(original);
    const Answers referenceAnswers = ask(reference);
    EXPECT_EQ(referenceAnswers.alpha, before.alpha);

    const Image frame = frameOf(texture);
    EXPECT_FALSE(texture->holdsPixels()) << "the renderer's copy is the only one";
    EXPECT_FALSE(texture->isOpaque());
    EXPECT_TRUE(samePixels(texture->getImage(), original));
    const Answers after = ask(texture);
    EXPECT_EQ(after.alpha, before.alpha); // hit tests: the same answers, holes and notch included
    EXPECT_EQ(after.rgba, before.rgba);
    EXPECT_FALSE(texture->holdsPixels()) << "reads do not bring the copy back";
    EXPECT_TRUE(samePixels(frameOf(texture), frame)) << "drawing after reads is unchanged";

    // An opaque picture answers hit tests without reading anything back.
    Texture2D* solid = textureOf(blocks({{red, green}, {blue, white}}, 3));
    frameOf(solid);
    EXPECT_TRUE(solid->isOpaque());
    EXPECT_FALSE(solid->holdsPixels());
    GLubyte a = 0;
    EXPECT_TRUE(solid->getAlphaAt(5, 5, &a));
    EXPECT_EQ(a, 255);
    EXPECT_FALSE(solid->getAlphaAt(6, 0, &a));
    Color4B c;
    ASSERT_TRUE(solid->readPixel(4, 1, &c));
    EXPECT_EQ(c, green);
}

TEST_F(TexturePixelsTest, PicturesComeBackBeforeTheirRendererGoesAndDrawTheSameOnTheNext)
{
    const Image original = pictureWithHoles();
    Texture2D* texture = textureOf(original);
    texture->retain();
    const Image frame = frameOf(texture);
    ASSERT_FALSE(texture->holdsPixels());

    // A new design size makes the headless backend a new SDL renderer.
    renderer->setDesignSize(kWidth + 40, kHeight);
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_TRUE(samePixels(texture->getImage(), original));
    renderer->setDesignSize(kWidth, kHeight);
    EXPECT_TRUE(samePixels(frameOf(texture), frame));
    EXPECT_FALSE(texture->holdsPixels());

    // The renderer itself goes away; the next one draws the picture alike.
    Director::getInstance()->setRenderer(nullptr);
    delete renderer;
    renderer = Renderer::createSoftware(kWidth, kHeight);
    Director::getInstance()->setRenderer(renderer);
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_TRUE(samePixels(texture->getImage(), original));
    EXPECT_TRUE(samePixels(frameOf(texture), frame));

    // Drawn by a second renderer while the first still lives: taken from the first.
    std::unique_ptr<Renderer> other(Renderer::createSoftware(kWidth, kHeight));
    ASSERT_NE(texture->getSDLTexture(other.get()), nullptr);
    EXPECT_TRUE(samePixels(texture->getImage(), original));
    other.reset();
    EXPECT_TRUE(samePixels(frameOf(texture), frame));
    texture->release();
}

TEST_F(TexturePixelsTest, PlaceholdersAreDrawnWhenFirstNeededAndAlwaysAlike)
{
    missingart::reset();
    const Image expected = missingart::drawPlaceholder("Login/never_shown_02.png", 70, 30);
    Texture2D* unseen = missingart::placeholderTexture("Login/never_shown_02.png", 70, 30);
    EXPECT_FALSE(unseen->holdsPixels()) << "nothing drawn until needed";
    EXPECT_EQ(unseen->getPixelsWide(), 70);
    EXPECT_TRUE(samePixels(unseen->getImage(), expected));
    EXPECT_FALSE(unseen->holdsPixels());

    // On screen it looks as the same picture made from its pixels does.
    Texture2D* shown = missingart::placeholderTexture("Login/shown_01.png", 50, 24);
    const Image shownPixels = missingart::drawPlaceholder("Login/shown_01.png", 50, 24);
    const Image frame = frameOf(shown);
    EXPECT_TRUE(samePixels(frame, frameOf(textureOf(shownPixels))));
    EXPECT_FALSE(shown->holdsPixels());
    EXPECT_TRUE(samePixels(shown->getImage(), shownPixels));
    GLubyte a = 0;
    EXPECT_TRUE(shown->getAlphaAt(0, 0, &a));
    EXPECT_EQ(a, shownPixels.getData()[3]);

    // The caption table changing later does not change a placeholder already made.
    ASSERT_TRUE(missingart::setCaptionTable(R"({"captions": {"shown": "Changed"}})"));
    Director::getInstance()->setRenderer(nullptr);
    delete renderer;
    renderer = Renderer::createSoftware(kWidth, kHeight);
    Director::getInstance()->setRenderer(renderer);
    EXPECT_TRUE(samePixels(frameOf(shown), frame));
    missingart::reset();
}

TEST_F(TexturePixelsTest, RenderTargetsAreReadAsTheyAreNow)
{
    RenderTexture* rt = RenderTexture::create(16, 12);
    ASSERT_NE(rt, nullptr);
    Texture2D* target = rt->getTexture();
    EXPECT_FALSE(target->holdsPixels());
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    Color4B c;
    ASSERT_TRUE(target->readPixel(3, 3, &c));
    EXPECT_EQ(c, red);
    rt->beginWithClear(0, 0, 1, 0.5f);
    rt->end();
    ASSERT_TRUE(target->readPixel(3, 3, &c)); // no stale copy
    EXPECT_EQ(c.b, 255);
    EXPECT_NEAR(c.a, 128, 1);
    GLubyte a = 0;
    ASSERT_TRUE(target->getAlphaAt(15, 11, &a));
    EXPECT_EQ(a, c.a);
    EXPECT_FALSE(target->getAlphaAt(16, 0, &a));
    const Image image = target->getImage();
    ASSERT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getData()[2], 255);
    EXPECT_FALSE(target->holdsPixels());
}
