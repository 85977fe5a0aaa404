/*
 * Builds small cocos2d node trees that exercise cards, labels, shapes, clipping and widgets.
 * buildScreen picks a builder by name and puts the tree it returns into a new scene. Card pictures
 * come by two routes: sprite frame names from cardName, which need their frames loaded beforehand,
 * and single files under ddzcard. Parents keep their children alive through addChild, and siblings
 * are drawn in the order they are added, so the backgrounds come first.
 */
#include "DemoScreens.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "ui/Button.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextField.h"

#include <cstdio>

using namespace cocos2d;

namespace demo {

namespace {

// Valid codes are 0 to 54; others would index outside suits. Codes 1 to 52 run through the suits
// in blocks of 13: 27 gives 26 / 13 = 2 and 26 % 13 + 1 = 1, so heart1.png.
std::string cardName(int code)
{
    static const char* suits[] = {"club", "diamond", "heart", "spade"};
    if (code == 0)
        return "Public/Card/poker.png";
    if (code == 53)
        return "Public/Card/JokerSmall.png";
    if (code == 54)
        return "Public/Card/JokerBig.png";
    return std::string("Public/Card/") + suits[(code - 1) / 13] + std::to_string((code - 1) % 13 + 1) + ".png";
}

Label* caption(Node* parent, const std::string& text, float x, float y, float size = 20)
{
    Label* label = Label::createWithTTF(text, "Fnt/MicrosoftYaHeiGB.ttf", size);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

Node* showcase(float width, float height)
{
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(18, 80, 50, 255), width, height));
    caption(root, "\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xA7\xE5\x8E\x85 - renderer showcase", width / 2, height - 30, 28);

    // A fanned hand of Dou Di Zhu cards.
    const int hand[] = {0x4F, 0x4E, 0x01, 0x2D, 0x1C, 0x0B, 0x3A, 0x29, 0x18, 0x07, 0x00};
    float x = 120;
    // The file names use two upper-case hex digits, so 0x07 loads ddzcard/0x07.png. Cards are 40
    // apart, from x = 120 to 520 for the eleventh, and later ones lie over earlier ones.
    for (int byte : hand) {
        char name[32];
        std::snprintf(name, sizeof name, "ddzcard/0x%02X.png", byte);
        Sprite* card = Sprite::create(name);
        card->setAnchorPoint(Vec2::ZERO);
        card->setPosition(x, 40);
        root->addChild(card);
        x += 40;
    }
    // The shared card table at half size, turned a little.
    for (int code = 1; code <= 13; ++code) {
        // Adding 26 selects the hearts, codes 27 to 39. The tilt runs from -24 to 24 degrees, with
        // the seventh card upright.
        Sprite* card = Sprite::createWithSpriteFrameName(cardName(code + 26));
        card->setScale(0.5f);
        card->setRotation((code - 7) * 4.0f);
        card->setPosition(640 + code * 32, 110);
        root->addChild(card);
    }

    // Missing art: a placeholder sized by its layout.
    Sprite* missing = Sprite::create("GameHall/qp_btn_start.png");
    missing->setContentSize(Size(160, 60));
    missing->setPosition(200, 420);
    root->addChild(missing);
    caption(root, "missing art", 200, 370);

    // Turn clock ring at 25 %, reversed, in the warning colour.
    Sprite* ring = Sprite::createWithSpriteFrameName("Public/Card/poker.png");
    // The timer draws this sprite itself, so ring is not added to the tree as well.
    ProgressTimer* clock = ProgressTimer::create(ring);
    clock->setType(ProgressTimer::Type::RADIAL);
    clock->setReverseDirection(true);
    clock->setPercentage(25);
    clock->setColor(Color3B(255, 120, 0));
    clock->setPosition(420, 420);
    root->addChild(clock);
    caption(root, "radial 25%", 420, 320);

    // Shapes.
    DrawNode* shapes = DrawNode::create(3);
    // The draw node stays at the origin of root, so these points are in root's coordinates.
    const Vec2 poly[5] = {Vec2(560, 360), Vec2(660, 360), Vec2(690, 430), Vec2(610, 490), Vec2(530, 430)};
    shapes->drawPolygon(poly, 5, Color4F(0.2f, 0.5f, 1, 0.8f), 3, Color4F(1, 1, 1, 1));
    shapes->drawSegment(Vec2(720, 360), Vec2(820, 480), 6, Color4F(1, 0.8f, 0, 1));
    shapes->drawDot(Vec2(860, 420), 20, Color4F(1, 0.2f, 0.3f, 1));
    root->addChild(shapes);

    // A scrolling text strip clipped to its window, as the notice bar does.
    DrawNode* window = DrawNode::create(2);
    const Vec2 box[4] = {Vec2(0, 0), Vec2(260, 0), Vec2(260, 34), Vec2(0, 34)};
    window->drawPolygon(box, 4, Color4F(1, 1, 1, 1), 2, Color4F(1, 1, 1, 1));
    // The stencil only marks where children may show and is not drawn as a picture. Its corners
    // are relative to the clip node, so the opening spans x 860 to 1120 and y 540 to 574.
    ClippingNode* clip = ClippingNode::create(window);
    clip->setPosition(860, 540);
    LayerColor* strip = LayerColor::create(Color4B(0, 0, 0, 160), 260, 34);
    clip->addChild(strip);
    Label* notice = Label::createWithTTF("\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x85\x89\xE4\xB8\xB4 welcome to the hall, good luck",
                                         "Fnt/chaoyuan.ttf", 22);
    notice->setAnchorPoint(Vec2(0, 0));
    // Starting 40 left of the opening cuts off the beginning of the text, as in the middle of a
    // scroll.
    notice->setPosition(-40, 4);
    clip->addChild(notice);
    root->addChild(clip);
    return root;
}

Node* cardTable(float width, float height)
{
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(20, 70, 40, 255), width, height));
    for (int code = 0; code <= 54; ++code) {
        Sprite* card = Sprite::createWithSpriteFrameName(cardName(code));
        card->setScale(0.55f);
        card->setAnchorPoint(Vec2::ZERO);
        // Fourteen cards to a row. code / 14 must stay an integer division to give whole rows:
        // code 54 lands in column 12 of row 3, at x = 970 and y = height - 388.
        card->setPosition(10 + (code % 14) * 80.0f, height - 100 - (code / 14) * 96.0f);
        root->addChild(card);
    }
    const int bytes[] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x4E, 0x4F};
    // The 15 is the length of bytes and must change with it.
    for (int i = 0; i < 15; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ddzcard/0x%02X.png", bytes[i]);
        Sprite* card = Sprite::create(name);
        card->setScale(0.55f);
        card->setAnchorPoint(Vec2::ZERO);
        card->setPosition(10 + i * 74.0f, 10);
        root->addChild(card);
    }
    return root;
}

// The widgets as a layout shows them, every image missing.
Node* widgetBoard(float width, float height)
{
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(40, 40, 60, 255), width, height));
    ui::Button* ok = ui::Button::create("Public/btn_ok_normal.png", "Public/btn_ok_pressed.png");
    ok->setTitleText("OK");
    ok->setPosition(Vec2(200, 500));
    root->addChild(ok);
    // The space after the last \x escape is needed: without it the "acc" of "account" would be
    // read as more hex digits.
    ui::Text* text = ui::Text::create("\xE8\xB4\xA6\xE5\x8F\xB7 account", "Fnt/chaoyuan.ttf", 24);
    text->setPosition(Vec2(200, 420));
    root->addChild(text);
    ui::TextField* field = ui::TextField::create("type here", "Fnt/MicrosoftYaHeiGB.ttf", 22);
    field->setPosition(Vec2(200, 360));
    root->addChild(field);
    ui::LoadingBar* bar = ui::LoadingBar::create("Public/loading_bar.png", 60);
    bar->setPosition(Vec2(600, 500));
    root->addChild(bar);
    // Glyph cells are 25 x 34 and follow character codes from "-", so "1", four codes later, uses
    // the fifth cell.
    ui::TextAtlas* atlas = ui::TextAtlas::create("12345", "fishing/tools/COIN_COUNT.png", 25, 34, "-");
    atlas->setPosition(Vec2(600, 420));
    root->addChild(atlas);
    return root;
}

} // namespace

std::vector<std::string> screenNames()
{
    // These names must match the comparisons in buildScreen.
    return {"demo", "cards", "widgets"};
}

Scene* buildScreen(const std::string& name, float width, float height)
{
    Node* content = nullptr;
    if (name == "demo")
        content = showcase(width, height);
    else if (name == "cards")
        content = cardTable(width, height);
    else if (name == "widgets")
        content = widgetBoard(width, height);
    if (!content)
        return nullptr;
    // create() returns an autoreleased scene, so the caller must run or retain it before the pool
    // is next cleared.
    Scene* scene = Scene::create();
    scene->addChild(content);
    return scene;
}

} // namespace demo
