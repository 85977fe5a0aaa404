/*
 * Plays the dice double-up as a small state machine that update() steps every 0.1 s. restart()
 * begins with the throw; when that animation ends the panel may choose and the boss waits.
 * markChoice() arms awaitingDice, and onDiceResult() accepts one reply, starts the opening and
 * schedules showResult(). Settling then branches on the player's last win: more staking, or back
 * to the slot. The busy flag holds update() back while a figure plays, so whoever ends a phase
 * must clear it and set the next state.
 */
#include "Shuihu/BibeiLayer.h"

#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/UIBibeiNode.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/ccLog.h"
#include "common/GameUI/FrameAnimation.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Helper.h"

#include <cstdio>
#include <cstdlib>

using namespace cocos2d;

namespace {

// Indexes into boss[], in the order of bossNames in initUI. These numbers differ from those of
// State, so the two must not be mixed.
enum Figure { kLost = 0, kOpen = 1, kThrow = 2, kWait = 3, kWin = 4 };
constexpr float kBossSeconds = 1.5f;
// Counted from the dice reply. The opening animation starts on the next update, so the dice appear
// after it has begun.
constexpr float kResultDelay = 0.6f;
constexpr float kLeaveDelay = 1.0f;
constexpr int kBlinks = 3;
constexpr int kInitialResults = 10;

// Any result above 1 is big.
int fieldOf(int result) { return result == 0 || result == 1 ? result : 2; }

// A die outside 1 to 6 shows as an unknown face (0) and has no sum to announce.
int checkedDie(int value)
{
    if (value >= 1 && value <= 6)
        return value;
    log("shuihu: die %d is outside 1 to 6, shown as unknown", value);
    return 0;
}

std::string numbered(const char* format, int value)
{
    // snprintf cuts anything past 95 characters. The format must hold exactly one int conversion.
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool BibeiResultNode::init()
{
    if (!Node::init())
        return false;
    // Sprites hang on a child node so that the strip can slide while this node keeps its own
    // position.
    strip = Node::create();
    addChild(strip);
    results.clear();
    for (int i = 0; i < kInitialResults; ++i) {
        // The first ten places are filled with random results from 0 to 2, not with rounds that
        // were played.
        const int result = std::rand() % 3;
        std::printf("%d\n", result);
        results.push_back(result);
        addSprite(static_cast<size_t>(i), result);
    }
    return true;
}

void BibeiResultNode::addSprite(size_t index, int result)
{
    // Image numbers start at 1: results 0, 1 and 2 use Result_01 to Result_03.
    Sprite* sprite = Sprite::createWithSpriteFrameName(numbered("Shuihu/SecondPart/Result_%02d.png", result + 1));
    if (!sprite)
        return;
    // Anchored at the left edge, so place n starts exactly at n * 80.
    sprite->setAnchorPoint(Vec2(0, 0.5f));
    sprite->setPosition(static_cast<float>(index) * kSpacing, 0);
    strip->addChild(sprite);
}

void BibeiResultNode::addResult(int result)
{
    // The size is read before the push, which makes it the new sprite's place. The eleventh result
    // sits at 800 and, once the strip has moved by -80, shows at 720, where the tenth was.
    addSprite(results.size(), result);
    results.push_back(result);
    strip->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(-kSpacing, 0)), nullptr));
}

BibeiLayer* BibeiLayer::create(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate)
{
    // The layer is handed to autorelease only after init succeeds; a failed one is still owned
    // here and is deleted directly.
    auto* layer = new BibeiLayer();
    if (layer->init(owner, gameDelegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BibeiLayer::init(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate)
{
    if (!initPart(owner, gameDelegate))
        return false;
    // initUI has to come before restart, which hides and resets the nodes found there.
    initUI();
    restart();
    schedule(CC_SCHEDULE_SELECTOR(BibeiLayer::update), 0.1f);
    return true;
}

BibeiLayer::~BibeiLayer() { unschedule(CC_SCHEDULE_SELECTOR(BibeiLayer::update)); }

void BibeiLayer::initUI()
{
    root = CSLoader::createNode("BibeiScene.csb");
    addChild(root);
    // A missing node or one of another type becomes null, which is why the sprites are tested
    // before each use.
    auto sprite = [this](const char* name) { return dynamic_cast<Sprite*>(ui::Helper::seekNodeByName(root, name)); };
    diceNode = ui::Helper::seekNodeByName(root, "Node_dice");
    leftDie = sprite("Sprite_dice_left");
    rightDie = sprite("Sprite_dice_right");
    leftBox = sprite("Sprite_dicebox_left");
    rightBox = sprite("Sprite_dicebox_right");
    const char* bossNames[5] = {"Sprite_boss_lost", "Sprite_boss_open", "Sprite_boss_throw", "Sprite_boss_wait",
                                "Sprite_boss_win"};
    for (int i = 0; i < 5; ++i)
        boss[i] = sprite(bossNames[i]);
    tableNode = ui::Helper::seekNodeByName(root, "Node_daxiao");
    // Same order as fieldOf: 0 small, 1 tie, 2 big.
    const char* fieldNames[3] = {"Sprite_table_small", "Sprite_table_ping", "Sprite_table_big"};
    for (int i = 0; i < 3; ++i)
        fields[i] = sprite(fieldNames[i]);
    coinNode = ui::Helper::seekNodeByName(root, "Node_yuanbao");
    resultStrip = BibeiResultNode::create();
    if (resultStrip) {
        resultStrip->setPosition(0, 590);
        addChild(resultStrip);
    }
    panel = UIBibeiNode::create(this, delegate);
    if (panel)
        addChild(panel);
}

// Worked out afresh on each call, so it follows the player's values: a last win of 200 at multiple
// 2 is 400, and after a lost round it is 0.
float BibeiLayer::stake() const { return player()->getLastWin() * player()->getUpMultiple(); }

void BibeiLayer::restart()
{
    for (Sprite* figure : boss)
        if (figure) {
            // Also drops the callback waiting at the end of the figure's animation, so an
            // unfinished phase of the last round cannot change the state later.
            figure->stopAllActions();
            figure->setVisible(false);
        }
    if (boss[kThrow])
        boss[kThrow]->setVisible(true);
    if (diceNode)
        diceNode->setVisible(false);
    // With busy cleared and the state at throwing, the next update starts the throw.
    busy = false;
    awaitingDice = false;
    state = kThrowing;
    for (Sprite* field : fields)
        if (field) {
            field->stopAllActions();
            // Hidden by opacity rather than visibility, because blink() works with fades.
            field->setOpacity(0);
        }
    if (coinNode)
        coinNode->setVisible(false);
    refreshStakeLabels();
}

void BibeiLayer::refreshStakeLabels()
{
    if (!panel)
        return;
    const double gold = player()->getGold();
    panel->setScore(0);
    // The stake is shown as already taken from gold: gold 1000, stake 200 and start gold 900 show
    // 800 and a win/loss of -100.
    panel->setGold(static_cast<float>(gold - stake()));
    panel->setStake(static_cast<float>(credits(stake())));
    panel->setWinLoss(static_cast<float>(gold - stake() - player()->getStartGold()));
}

void BibeiLayer::refreshResultLabels()
{
    if (!panel)
        return;
    const double gold = player()->getGold();
    panel->setScore(wholeCredits(player()->getLastWin()));
    // After a loss the stake is 0 and the full gold shows; after a win the new stake is still held
    // out of it.
    panel->setGold(static_cast<float>(gold - stake()));
    panel->setStake(0);
    panel->setWinLoss(static_cast<float>(gold - stake() - player()->getStartGold()));
}

void BibeiLayer::onDiceResult()
{
    // Only a bet the panel sent has a result; a second reply to it, or one with no bet, would
    // show twice and record twice.
    if (!awaitingDice) {
        log("shuihu: a dice result with no bet waiting is ignored");
        return;
    }
    awaitingDice = false;
    runAction(Sequence::create(DelayTime::create(kResultDelay), CallFunc::create([this] { showResult(); }), nullptr));
    // The waiting animation has no end callback, so this is what releases update() from it. The
    // state set next makes that update play the opening.
    busy = false;
    state = kOpening;
}

void BibeiLayer::markChoice(int choice)
{
    // Set before the coin is placed, since placeCoin may return early and the reply must still be
    // accepted.
    awaitingDice = true;
    placeCoin(choice);
}

void BibeiLayer::placeCoin(int choice)
{
    Sprite* field = getTableField(fieldOf(choice));
    if (!coinNode || !field)
        return;
    // The field and the coin can have different parents, so the position goes through world space
    // into the coin's parent.
    coinNode->setPosition(
        coinNode->getParent()->convertToNodeSpace(field->getParent()->convertToWorldSpace(field->getPosition())));
    // The second ingot stays hidden for a bet; showResult turns it on after a win.
    if (Node* second = coinNode->getChildByName("Sprite_gold2"))
        second->setVisible(false);
    coinNode->setVisible(true);
}

void BibeiLayer::blink(Sprite* field, int count)
{
    if (!field)
        return;
    // A blink still running is dropped and the field starts dark, so repeated calls do not
    // overlap. One blink takes 0.5 s, three take 1.5 s.
    field->stopAllActions();
    field->setOpacity(0);
    field->runAction(Repeat::create(
        Sequence::create(FadeIn::create(0.2f), DelayTime::create(0.1f), FadeOut::create(0.2f), nullptr),
        static_cast<unsigned>(count)));
}

void BibeiLayer::showResult()
{
    BibeiGameInfo* dice = delegate->getBibeiInfo();
    const int first = checkedDie(dice->getDie(0));
    const int second = checkedDie(dice->getDie(1));
    // An unknown die counts as 0 and silences the announcement, so only sums from 2 to 12 are
    // asked for.
    if (first && second)
        SoundPlayer::getInstance()->playEffect(numbered("Shuihu/SecondPart/Dice_Number%d.mp3", first + second).c_str());
    if (diceNode)
        diceNode->setVisible(true);
    if (leftBox)
        leftBox->setSpriteFrame(numbered("Shuihu/SecondPart/Dicebox_%02d.png", first));
    if (rightBox)
        rightBox->setSpriteFrame(numbered("Shuihu/SecondPart/Dicebox_%02d.png", second));
    if (leftDie)
        leftDie->setSpriteFrame(numbered("Shuihu/SecondPart/Dice_%02d.png", first));
    if (rightDie)
        rightDie->setSpriteFrame(numbered("Shuihu/SecondPart/Dice_%02d.png", second));
    // Folded to 0, 1 or 2, which keeps the index inside fields; a result of 5 lights the big
    // field.
    const int field = fieldOf(dice->getResult());
    blink(fields[field], kBlinks);
    // A last win above 0 means the bet was won, so the coin goes to the winning field and gets its
    // second ingot.
    if (player()->getLastWin() > 0) {
        placeCoin(field);
        if (Node* secondIngot = coinNode ? coinNode->getChildByName("Sprite_gold2") : nullptr)
            secondIngot->setVisible(true);
    }
    if (panel) {
        panel->setScore(wholeCredits(player()->getLastWin()));
        panel->setStake(0);
    }
    if (resultStrip)
        resultStrip->addResult(field);
}

void BibeiLayer::playBoss(int figure, const char* sound, const char* format, int first, int last, bool restore,
                          int loops, const std::function<void()>& then)
{
    // Stopping every figure also cancels their pending callbacks, so only the newest call can move
    // the state on.
    for (Sprite* each : boss)
        if (each) {
            each->stopAllActions();
            each->setVisible(false);
        }
    busy = true;
    if (sound)
        SoundPlayer::getInstance()->playEffect(sound);
    Sprite* shown = boss[figure];
    if (!shown)
        return;
    shown->setVisible(true);
    const float seconds = loops < 0 ? 1.0f : kBossSeconds;
    Animate* animate = Animate::create(createFrameAnimation(format, first, last, restore, seconds, loops));
    if (then)
        shown->runAction(Sequence::create(animate, CallFunc::create(then), nullptr));
    else
        shown->runAction(animate);
}

void BibeiLayer::update(float)
{
    // Each playing state calls playBoss, which sets busy, so a state starts its animation once and
    // not on every tick.
    if (busy)
        return;
    switch (state) {
    case kWaiting: playBoss(kWait, nullptr, "Shuihu/Animation/Boss/Wait/%d.png", 1, 3, true, -1, nullptr); break;
    case kThrowing:
        playBoss(kThrow, "Shuihu/SecondPart/Shake_Dice.mp3", "Shuihu/Animation/Boss/Throw/%d.png", 0, 12, true, 1,
                 [this] {
                     // Choosing opens only when the throw has finished.
                     if (panel)
                         panel->setMode(UIBibeiNode::kChoosing);
                     busy = false;
                     state = kWaiting;
                     for (Sprite* field : fields)
                         blink(field, kBlinks);
                 });
        break;
    case kOpening:
        playBoss(kOpen, nullptr, "Shuihu/Animation/Boss/Open/%d.png", 0, 6, true, 1, [this] {
            busy = false;
            state = kSettling;
        });
        break;
    case kSettling:
        refreshResultLabels();
        // The figures are named from the boss's side: he has lost when the player has won.
        if (player()->getLastWin() > 0)
            playBoss(kLost, "Shuihu/SecondPart/LotusOfficer_Cry.mp3", "Shuihu/Animation/Boss/Lost/%d.png", 0, 12, false,
                     1, [this] {
                         // busy stays set here, so the layer rests in settling until restart() is
                         // called.
                         if (panel)
                             panel->setMode(UIBibeiNode::kStaking);
                     });
        else
            playBoss(kWin, "Shuihu/SecondPart/LotusOfficer_Happy.mp3", "Shuihu/Animation/Boss/Win/%d.png", 0, 7, false,
                     1, [this] {
                         // The pause runs on the layer, and busy stays set so that settling is not
                         // played again meanwhile.
                         runAction(Sequence::create(DelayTime::create(kLeaveDelay),
                                                    CallFunc::create([this] { backToSlot(); }), nullptr));
                     });
        break;
    default: break;
    }
}
