// The fruit machine board's history strip: the last ten fruits, newest last, drawn at random at first.
#include "SSGoo/SSGooGameLayer.h"

#include "common/Betting/BettingPanels.h"
#include "SSGoo/SSGooBoardParts.h"
#include "SSGoo/SSGooDelegate.h"
#include "SSGoo/SSGooRules.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/Arcade/OnePlayerTexts.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <array>
#include <cmath>

using namespace cocos2d;

namespace SSGoo {

using namespace board;

namespace {

constexpr int kHistoryTag = 3001;
constexpr int kHistoryCount = 10;
const char* const kFruitNames[10] = {"苹果", "橙子", "芒果", "铃铛", "西瓜", "双星", "77", "BAR", "LUCKY", "LUCKY"};

} // namespace

// History

Sprite* SSGooGameLayer::historySprite(int i) const
{
    return dynamic_cast<Sprite*>(historyPanel ? historyPanel->getChildByTag(kHistoryTag + i) : nullptr);
}

void SSGooGameLayer::showFruit(Sprite* sprite, int fruit)
{
    if (!sprite || fruit < 0 || fruit > 9)
        return;
    Size size = sprite->getContentSize();
    sprite->setSpriteFrame(FRUIT_IMAGES[fruit]);
    sprite->setContentSize(size);
    // Without the fruit sheet the frame is a placeholder: the fruit's name says which it is.
    auto* label = dynamic_cast<ui::Text*>(sprite->getChildByName("Text_fruit"));
    if (label && label->getString() != kFruitNames[fruit])
        label->setString(kFruitNames[fruit]);
}

void SSGooGameLayer::initHistory()
{
    for (int i = 0; i < kHistoryCount; ++i) {
        Sprite* sprite = historySprite(i);
        int fruit = randomFruitIndex();
        historyFruits[i] = fruit;
        showFruit(sprite, fruit);
        if (Node* marker = sprite ? sprite->getChildByName("Sprite_3bei") : nullptr)
            marker->setVisible(fruit < 7 && random(0, 1) == 1);
    }
}

void SSGooGameLayer::pushHistory(int fruit, bool triple)
{
    // The strip moves by one place: each sprite takes its older neighbour's place and tag and the
    // oldest becomes the newest, so only the newest one is drawn anew.
    std::array<Sprite*, kHistoryCount> strip{};
    std::array<Vec2, kHistoryCount> places;
    bool whole = true;
    for (int i = 0; i < kHistoryCount; ++i) {
        strip[i] = historySprite(i);
        whole = whole && strip[i];
        places[i] = strip[i] ? strip[i]->getPosition() : Vec2();
    }
    if (whole) {
        for (int i = 0; i < kHistoryCount - 1; ++i) {
            historyFruits[i] = historyFruits[i + 1];
            strip[i + 1]->setPosition(places[i]);
            strip[i + 1]->setTag(kHistoryTag + i);
        }
        Sprite* newest = strip[0];
        newest->setPosition(places[kHistoryCount - 1]);
        newest->setTag(kHistoryTag + kHistoryCount - 1);
        historyFruits[kHistoryCount - 1] = fruit;
        showFruit(newest, fruit);
        if (Node* marker = newest->getChildByName("Sprite_3bei"))
            marker->setVisible(triple);
        return;
    }
    // A layout without the whole strip: what there is shows the shifted fruits.
    for (int i = 0; i < kHistoryCount - 1; ++i) {
        Sprite* to = historySprite(i);
        Sprite* from = historySprite(i + 1);
        if (!to || !from)
            continue;
        historyFruits[i] = historyFruits[i + 1];
        showFruit(to, historyFruits[i]);
        Node* toMark = to->getChildByName("Sprite_3bei");
        Node* fromMark = from->getChildByName("Sprite_3bei");
        if (toMark && fromMark)
            toMark->setVisible(fromMark->isVisible());
    }
    Sprite* newest = historySprite(kHistoryCount - 1);
    historyFruits[kHistoryCount - 1] = fruit;
    showFruit(newest, fruit);
    if (Node* marker = newest ? newest->getChildByName("Sprite_3bei") : nullptr)
        marker->setVisible(triple);
}

int SSGooGameLayer::randomFruitIndex() const
{
    int fruit = weightedFruit(random(0, 105));
    return fruit >= 0 ? fruit : random(0, 7);
}

} // namespace SSGoo
