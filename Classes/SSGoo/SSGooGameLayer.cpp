#include "SSGoo/SSGooGameLayer.h"

#include "common/Betting/BettingPanels.h"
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

namespace {

constexpr int kAreaTag = 1001;
constexpr int kAreaLabelTag = 1301;
constexpr int kLampTag = 2001;
constexpr int kHistoryTag = 3001;
constexpr int kHistoryCount = 10;
// The delayed steps of a round (lamp run, lucky hits, the end shown, the double-up counter) carry
// this tag, so that a player's move that ends the round's showing cancels what is still pending.
constexpr int kRoundStepTag = 0x5347;
const char* const kFruitNames[10] = {"苹果", "橙子", "芒果", "铃铛", "西瓜", "双星", "77", "BAR", "LUCKY", "LUCKY"};

void effect(const std::string& name) { SoundPlayer::getInstance()->playEffect(("Sound/SSGoo/effect/" + name + ".mp3").c_str(), false); }
void loopingEffect(const std::string& name)
{
    SoundPlayer::getInstance()->playEffect(("Sound/SSGoo/effect/" + name + ".mp3").c_str(), true);
}

bool onRing(int p) { return p >= 0 && p < LAMP_COUNT; }

} // namespace

SSGooGameLayer* SSGooGameLayer::create(SSGooGameScene* scene, SSGooDelegate* delegate)
{
    auto* layer = new SSGooGameLayer();
    if (layer->init(scene, delegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

SSGooGameLayer::~SSGooGameLayer() = default;

bool SSGooGameLayer::init(SSGooGameScene* gameScene, SSGooDelegate* gameDelegate)
{
    if (!Layer::init())
        return false;
    scene = gameScene;
    delegate = gameDelegate;
    buildBoard();
    resetAreaLabels();
    return true;
}

void SSGooGameLayer::buildBoard()
{
    root = CSLoader::createNode("FruitMainSceneLayer.csb");
    addChild(root);
    chipPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_ChipBut"));
    operationPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_OperBut"));
    lampPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_FruitLightImg"));
    multipleLightPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_BeiLightImg"));
    textPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_Text"));
    historyPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_history"));
    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); };
    for (int tag = 1001; tag <= 1008; ++tag)
        if (ui::Button* button = getButton(tag))
            button->addTouchEventListener(handler);
    for (int tag = 1101; tag <= 1110; ++tag)
        if (ui::Button* button = getButton(tag))
            button->addTouchEventListener(handler);
    if (auto* title = dynamic_cast<ui::Button*>(operationPanel ? operationPanel->getChildByName("jiabeixinxi") : nullptr))
        title->setEnabled(false);
    updateMultiplierTitle();
    for (int tag : {1109, 1110})
        if (ui::Button* button = getButton(tag)) {
            button->setVisible(false);
            button->setEnabled(false);
        }
    showJackpot(false);
    stopLampActions();
    clearLamps();
    showBigSmallLight(false, 2);
    initHistory();
    resetAreaLabels();
}

// Labels and buttons

void SSGooGameLayer::setLabel(const char* name, const std::string& text)
{
    Node* node = textPanel ? textPanel->getChildByName(name) : nullptr;
    if (auto* label = dynamic_cast<ui::Text*>(node))
        label->setString(text);
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        atlas->setStringValue(text);
}

std::string SSGooGameLayer::labelText(const char* name) const
{
    Node* node = textPanel ? textPanel->getChildByName(name) : nullptr;
    if (auto* label = dynamic_cast<ui::Text*>(node))
        return label->getString();
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        return atlas->getString();
    return std::string();
}

std::string SSGooGameLayer::areaLabelText(int area) const
{
    auto* atlas = dynamic_cast<ui::TextAtlas*>(textPanel ? textPanel->getChildByTag(kAreaLabelTag + area) : nullptr);
    return atlas ? atlas->getString() : std::string();
}

void SSGooGameLayer::setRoomName(const std::string& text) { setLabel("Text_roomname", text); }
void SSGooGameLayer::updateGold(int n) { setLabel("AtlasLabel_coin", toString(n)); }
void SSGooGameLayer::updateWin(int n) { setLabel("AtlasLabel_win", toString(n)); }
void SSGooGameLayer::updateJackpot(int n) { setLabel("Text_caichi", toString(n)); }

void SSGooGameLayer::updateAreaBet(int area, int n)
{
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(textPanel ? textPanel->getChildByTag(kAreaLabelTag + area) : nullptr))
        atlas->setStringValue(toString(n));
}

void SSGooGameLayer::showJackpot(bool on)
{
    if (Node* label = textPanel ? textPanel->getChildByName("Text_caichi") : nullptr)
        label->setVisible(on);
}

void SSGooGameLayer::resetAreaLabels()
{
    for (int area = 0; area < AREA_COUNT; ++area)
        updateAreaBet(area, 0);
}

std::string SSGooGameLayer::multiplierText() const
{
    auto* title = dynamic_cast<ui::Button*>(operationPanel ? operationPanel->getChildByName("jiabeixinxi") : nullptr);
    return title ? title->getTitleText() : std::string();
}

void SSGooGameLayer::updateMultiplierTitle()
{
    auto* title = dynamic_cast<ui::Button*>(operationPanel ? operationPanel->getChildByName("jiabeixinxi") : nullptr);
    if (!title)
        return;
    bool asIs = false;
    const std::string format = TextTable::getInstance()->getString("SSGoo_MSG_BET_BEISHU");
    title->setTitleText(multiplierTitle(format, delegate->getData()->getMultiplier(), &asIs));
    if (asIs)
        log("fruit machine: the multiplier text \"%s\" has no single %%d, shown as it stands", format.c_str());
}

ui::Button* SSGooGameLayer::getButton(int tag) const
{
    ui::Layout* panel = tag >= 1001 && tag <= 1008 ? chipPanel : operationPanel;
    return dynamic_cast<ui::Button*>(panel ? panel->getChildByTag(tag) : nullptr);
}

void SSGooGameLayer::setButtonEnabled(int tag, bool on)
{
    if (!((tag >= 1001 && tag <= 1008) || (tag >= 1101 && tag <= 1107)))
        return;
    if (ui::Button* button = getButton(tag)) {
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
        button->setEnabled(on);
    }
}

void SSGooGameLayer::setAllButtonsEnabled(bool on)
{
    for (int tag = 1001; tag <= 1008; ++tag)
        setButtonEnabled(tag, on);
    for (int tag = 1101; tag <= 1107; ++tag)
        setButtonEnabled(tag, on);
}

void SSGooGameLayer::setGameState(int state)
{
    delegate->getData()->setState(state);
    switch (state) {
    case STATE_IDLE:
    case STATE_RUNNING:
    case STATE_DOUBLE_UP: setAllButtonsEnabled(false); break;
    case STATE_BETTING:
        setAllButtonsEnabled(true);
        for (int tag : {1103, 1104, 1105, 1106})
            setButtonEnabled(tag, false);
        break;
    case STATE_WIN:
        setAllButtonsEnabled(false);
        for (int tag : {1103, 1104, 1105, 1106, 1107})
            setButtonEnabled(tag, true);
        break;
    default: break;
    }
    if (state != STATE_DOUBLE_UP)
        showBigSmallLight(false, 2);
}

void SSGooGameLayer::showBetWarning(int code)
{
    std::string text;
    if (code >= 1 && code <= 3)
        text = betRefusalText(code);
    else if (code == 4)
        text = TextTable::getInstance()->getString("SSGoo_MSG_IS_BET_BEISHU");
    else if (code == 5)
        text = noBetText();
    if (!text.empty())
        UIWarning::create(text, this, nullptr);
}

void SSGooGameLayer::backToBetting()
{
    setGameState(STATE_BETTING);
    delegate->newRound();
    resetAreaLabels();
}

// Betting

void SSGooGameLayer::placeChip(int area)
{
    SSGooData* data = delegate->getData();
    data->addBet(area);
    updateAreaBet(area, data->bets[area]);
    updateGold(data->getGold());
}

void SSGooGameLayer::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    SSGooData* data = delegate->getData();
    const int tag = node->getTag();
    const int state = data->getState();
    if (tag >= 1001 && tag <= 1008) {
        if (state != STATE_BETTING)
            return;
        int area = tag - kAreaTag;
        int code = data->checkAddBet(area);
        if (code == BET_OK)
            placeChip(area);
        else
            showBetWarning(code);
        return;
    }
    switch (tag) {
    case 1101:
        if (state != STATE_BETTING)
            return;
        effect("Y201");
        if (int code = data->checkAllAreas()) {
            showBetWarning(code);
            return;
        }
        for (int area = 0; area < AREA_COUNT; ++area) {
            int code = data->checkAddBet(area);
            if (code == BET_OK) {
                placeChip(area);
            } else if (code != BET_AREA_LIMIT) {
                showBetWarning(code);
                break;
            }
        }
        break;
    case 1102:
        if (state != STATE_BETTING)
            return;
        effect("Y201");
        data->clearBets();
        resetAreaLabels();
        updateGold(data->getGold());
        data->setMultiplier(1);
        updateMultiplierTitle();
        updateGold(data->getGold());
        break;
    case 1103:
        if (state == STATE_WIN && !collecting)
            doubleStakeButton();
        break;
    case 1104:
        if (state == STATE_WIN && !collecting)
            halveStakeButton();
        break;
    case 1105:
    case 1106:
        if (state == STATE_WIN && !collecting)
            chooseBigSmall(tag == 1105 ? 1 : 2);
        break;
    case 1107:
        if (state == STATE_BETTING)
            startSpin();
        else if (state == STATE_WIN && !collecting)
            startCollect();
        break;
    case 1108:
        if (state != STATE_BETTING)
            return;
        data->setMultiplier(data->checkMultiplierUp() == BET_OK ? data->getMultiplier() + 1 : 1);
        updateMultiplierTitle();
        updateGold(data->getGold());
        break;
    case 1109: startAutoRepeat(); break;
    case 1110: stopAutoRepeat(); break;
    default: break;
    }
}

void SSGooGameLayer::startSpin()
{
    SSGooData* data = delegate->getData();
    if (data->getTotalBet() > 0) {
        stopLampActions();
        clearLamps();
        delegate->sendPlay();
        spinWaiting = true;
        setGameState(STATE_RUNNING);
    } else if (data->getLastTotalBet() > 0) {
        repeatLastBets();
    } else {
        showBetWarning(5);
    }
}

void SSGooGameLayer::repeatLastBets()
{
    SSGooData* data = delegate->getData();
    if (!data->canRebet()) {
        showBetWarning(5);
        return;
    }
    stopLampActions();
    clearLamps();
    for (int area = 0; area < AREA_COUNT; ++area) {
        data->setBet(area, data->lastBets[area]);
        updateAreaBet(area, data->lastBets[area]);
    }
    data->setGold(data->getGold() - data->getTotalBet());
    updateGold(data->getGold());
    delegate->sendPlay();
    spinWaiting = true;
    setGameState(STATE_RUNNING);
}

void SSGooGameLayer::startAutoRepeat()
{
    schedule(
        [this](float) {
            int state = delegate->getData()->getState();
            if (state == STATE_BETTING)
                startSpin();
            else if (state == STATE_WIN && !collecting)
                startCollect();
        },
        0.5f, "autoRepeat");
}

void SSGooGameLayer::stopAutoRepeat() { unschedule("autoRepeat"); }

void SSGooGameLayer::onPlayRefused()
{
    spinWaiting = false;
    setGameState(STATE_BETTING);
    // The spin cleared the lamps; the board waits for bets again with its idle chase.
    if (!idleOn)
        startIdleLights();
}

void SSGooGameLayer::onDoubleUpRefused()
{
    doubleUpWaiting = false;
    setGameState(STATE_WIN);
}

void SSGooGameLayer::endRoundWithoutWin()
{
    spinWaiting = false;
    updateWin(0);
    backToBetting();
    if (!idleOn)
        startIdleLights();
    ++roundsFinished;
}

// Lamps

Node* SSGooGameLayer::lamp(int p) const { return onRing(p) && lampPanel ? lampPanel->getChildByTag(kLampTag + p) : nullptr; }

void SSGooGameLayer::lightOn(int p)
{
    if (Node* l = lamp(p)) {
        l->setVisible(true);
        l->setOpacity(255);
    }
}

void SSGooGameLayer::lightFadeOut(int p)
{
    if (Node* l = lamp(p))
        l->runAction(FadeOut::create(0.5f));
}

void SSGooGameLayer::blinkLamp(int p)
{
    if (Node* l = lamp(p)) {
        l->setOpacity(255);
        l->runAction(Blink::create(120.0f, 500));
    }
}

void SSGooGameLayer::stopLampActions()
{
    for (int p = 0; p < LAMP_COUNT; ++p)
        if (Node* l = lamp(p))
            l->stopAllActions();
}

void SSGooGameLayer::clearLamps()
{
    for (int p = 0; p < LAMP_COUNT; ++p)
        if (Node* l = lamp(p))
            l->setOpacity(0);
}

void SSGooGameLayer::after(float seconds, const std::function<void()>& step)
{
    Action* action = Sequence::create(DelayTime::create(seconds), CallFunc::create(step), nullptr);
    action->setTag(kRoundStepTag);
    runAction(action);
}

void SSGooGameLayer::cancelRoundSteps() { stopAllActionsByTag(kRoundStepTag); }


void SSGooGameLayer::startIdleLights()
{
    idleOn = true;
    idleIndex = 23;
    schedule([this](float) { idleLightStep(); }, 0.5f, "idle");
}

void SSGooGameLayer::idleLightStep()
{
    idleIndex = nextLamp(idleIndex);
    int lamps[3];
    idleLamps(idleIndex, lamps);
    for (int p : lamps)
        if (Node* l = lamp(p)) {
            l->setVisible(true);
            l->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.3f), FadeOut::create(0.1f), nullptr));
        }
}

void SSGooGameLayer::stopIdleLights()
{
    idleOn = false;
    stopLampActions();
    clearLamps();
    unschedule("idle");
}

void SSGooGameLayer::startLights()
{
    if (!spinWaiting) {
        log("fruit machine: play result with no spin waiting, no run started");
        return;
    }
    spinWaiting = false;
    extraRunSteps.clear();
    if (idleOn)
        stopIdleLights();
    SoundPlayer::getInstance()->pauseMusic();
    SSGooData* data = delegate->getData();
    runStep = 0;
    runWin = 0;
    runPosition = data->getLastResultPos();
    runTarget = data->getResultPos();
    runTotal = runSteps(runPosition, runTarget);
    after(0.3f, [this] { runLights(); });
}

void SSGooGameLayer::runLights()
{
    if (runStep < runTotal) {
        float d = runDelay(runStep, runTotal);
        int left = runTotal - runStep;
        after(d, [this] { runLights(); });
        lightOn(runPosition);
        if (Node* l = lamp(runPosition))
            l->runAction(FadeOut::create(trailFade(d)));
        if (runStep == 0) {
            effect("sgj_start");
        } else if (left == 3) {
            SoundPlayer::getInstance()->stopAll();
            effect("sgj_end");
        } else if (runStep == 4) {
            loopingEffect("sgj_loop");
        }
        ++runStep;
        runPosition = nextLamp(runPosition);
        return;
    }
    SSGooData* data = delegate->getData();
    const LampFruit& fruit = LAMP_FRUITS[runPosition];
    if (data->isLuckyHit()) {
        pushHistory(fruit.fruit, fruit.triple);
        onLuckyLamp();
        return;
    }
    if (Node* l = lamp(runPosition))
        l->stopAllActions();
    lightOn(runPosition);
    pushHistory(fruit.fruit, fruit.triple);
    playFruitSound(runPosition);
    addWins();
    finishRound(runWin > 0 ? STATE_WIN : STATE_BETTING);
}

void SSGooGameLayer::addWins()
{
    SSGooData* data = delegate->getData();
    for (int win : data->winList) {
        runWin = saturatingAdd(runWin, win);
        data->setWinAmount(static_cast<float>(runWin));
        updateWin(runWin);
    }
}

void SSGooGameLayer::onLuckyLamp()
{
    effect(random(0, 1) == 1 ? "Y008" : "Y005");
    luckyIndex = 0;
    if (Node* l = lamp(runPosition)) {
        l->stopAllActions();
        l->runAction(Sequence::create(Blink::create(1.0f, 15), CallFunc::create([this] { nextLuckyStep(); }), nullptr));
    }
    lightOn(runPosition);
}

void SSGooGameLayer::nextLuckyStep()
{
    SSGooData* data = delegate->getData();
    const int code = data->getLuckyCode();
    if (code == 1) {
        effect("Y016");
        backToBetting();
        ++roundsFinished;
        return;
    }
    if (code == ALL_LAMPS) {
        stopLampActions();
        for (int p = 0; p < LAMP_COUNT; ++p)
            lightOn(p);
        luckyIndex = 0;
        setGameState(STATE_WIN);
        effect("Y001");
        addWins();
        showLuckyFruits();
        return;
    }
    if (luckyIndex < static_cast<int>(data->resultLamps.size())) {
        int target = data->resultLamps[static_cast<size_t>(luckyIndex)];
        luckyStep = 0;
        luckyPosition = data->getResultPos();
        // A lamp off the ring (or every lamp, 99, met here) gets a run of no steps.
        luckySteps = onRing(target) ? ringDistance(luckyPosition, target) : 0;
        extraRunSteps.push_back(luckySteps);
        if (!onRing(target))
            log("fruit machine: extra lamp %d is not on the ring, no run", target);
        loopingEffect("Y004");
        after(0.3f, [this] { runLuckyLights(); });
        return;
    }
    luckyIndex = 0;
    showLuckyFruits();
}

void SSGooGameLayer::runLuckyLights()
{
    if (luckyStep < luckySteps) {
        ++luckyStep;
        luckyPosition = nextLamp(luckyPosition);
        after(0.05f, [this] { runLuckyLights(); });
        Node* l = lamp(luckyPosition);
        if (l && l->getOpacity() < 200) {
            lightOn(luckyPosition);
            l->runAction(FadeOut::create(0.2f));
        }
        return;
    }
    SoundPlayer::getInstance()->stopAll();
    static const char* const kArrivals[] = {"Y001", "Y001-1", "Y001-2", "Y001-3", "Y001-4", "Y001-5", "Y001-6"};
    effect(luckyIndex < 7 ? kArrivals[luckyIndex] : "Y001");
    SSGooData* data = delegate->getData();
    int target = data->resultLamps[static_cast<size_t>(luckyIndex)];
    if (onRing(target)) {
        if (Node* l = lamp(luckyPosition))
            l->stopAllActions();
        lightOn(luckyPosition);
    }
    // A win list shorter than the lamps counts the missing wins as 0.
    int win = luckyIndex < static_cast<int>(data->winList.size()) ? data->winList[static_cast<size_t>(luckyIndex)] : 0;
    data->setWinAmount(static_cast<float>(saturatingAdd(serverInt(data->getWinAmount(), "fruit machine win"), win)));
    updateWin(serverInt(data->getWinAmount(), "fruit machine win"));
    ++luckyIndex;
    nextLuckyStep();
}

void SSGooGameLayer::showLuckyFruits()
{
    SSGooData* data = delegate->getData();
    if (luckyIndex < static_cast<int>(data->resultLamps.size())) {
        if (data->getLuckyCode() != 0) {
            luckyIndex = 100;
            playLuckySound(data->getLuckyCode());
        } else {
            playFruitSound(data->resultLamps[static_cast<size_t>(luckyIndex)]);
            ++luckyIndex;
        }
        after(1.0f, [this] { showLuckyFruits(); });
        return;
    }
    lightFadeOut(data->getResultPos());
    finishRound(data->getWinAmount() > 0 ? STATE_WIN : STATE_BETTING);
}

void SSGooGameLayer::finishRound(int state)
{
    after(0.1f, [this, state] {
        if (state == STATE_WIN) {
            blinkResultLamps();
            playRandomMusic();
            setGameState(STATE_WIN);
        } else if (state == STATE_BETTING) {
            blinkResultLamps();
            playRandomMusic();
            setGameState(STATE_BETTING);
            backToBetting();
        }
        ++roundsFinished;
    });
}

void SSGooGameLayer::blinkResultLamps()
{
    for (int p : delegate->getData()->resultLamps) {
        if (p == ALL_LAMPS) {
            for (int all = 0; all < LAMP_COUNT; ++all) {
                lightOn(all);
                blinkLamp(all);
            }
            return;
        }
        if (!onRing(p))
            continue; // never blinked: no such lamp
        lightOn(p);
        blinkLamp(p);
    }
}

void SSGooGameLayer::playRandomMusic()
{
    SoundPlayer::getInstance()->pauseMusic();
    int n = random(1, 11);
    std::string path = formatText("Sound/SSGoo/music/C%02d.mp3", n);
    SoundPlayer::getInstance()->playMusic(path.c_str(), true, 1.0f);
}

void SSGooGameLayer::playFruitSound(int p)
{
    if (onRing(p) && LAMP_FRUITS[p].sound)
        effect(LAMP_FRUITS[p].sound);
}

void SSGooGameLayer::playLuckySound(int code)
{
    static const std::pair<int, const char*> kSounds[] = {{2, "Y115"}, {3, "Y114"}, {4, "Y117"}, {5, "Y122"},
                                                          {6, "Y123"}, {7, "Y119"}, {99, "Y120"}};
    for (const auto& s : kSounds)
        if (s.first == code)
            effect(s.second);
}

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

// Double-up and collect

void SSGooGameLayer::showBigSmallLight(bool on, int choice)
{
    auto* light = root ? root->getChildByName("Sprite_light_daxiao") : nullptr;
    if (!light)
        return;
    if (ui::Button* button = getButton(choice == 1 ? 1105 : 1106))
        light->setPosition(button->getPosition());
    light->setVisible(on);
}

void SSGooGameLayer::doubleStakeButton()
{
    SSGooData* data = delegate->getData();
    StakeChange change = doubleStake(data->getWinAmount(), data->getStakeCap());
    // The extra stake comes from gold only when gold holds it.
    if (-change.goldChange > data->getGold()) {
        showBetWarning(BET_NO_GOLD);
        return;
    }
    data->setWinAmount(change.stake);
    data->setGold(saturatingAdd(data->getGold(), change.goldChange));
    updateWin(cutToInt(change.stake));
    updateGold(data->getGold());
}

void SSGooGameLayer::halveStakeButton()
{
    SSGooData* data = delegate->getData();
    if (!(data->getWinAmount() > 1.0f))
        return;
    StakeChange change = halveStake(data->getWinAmount());
    data->setWinAmount(change.stake);
    data->setGold(saturatingAdd(data->getGold(), change.goldChange));
    updateWin(cutToInt(change.stake));
    updateGold(data->getGold());
}

void SSGooGameLayer::chooseBigSmall(int choice)
{
    // A lucky hit of every lamp shows its fruits after the win state: the player may choose before
    // they are through, and then nothing of that showing may bring the win state back.
    cancelRoundSteps();
    stopLampActions();
    clearLamps();
    SSGooData* data = delegate->getData();
    if (!(data->getWinAmount() > 0))
        return;
    showBigSmallLight(true, choice);
    setGameState(STATE_DOUBLE_UP);
    delegate->sendDoubleUp(static_cast<double>(data->getWinAmount()) * data->getUnit(), choice);
    doubleUpWaiting = true;
}

void SSGooGameLayer::onDoubleUpResult()
{
    if (!doubleUpWaiting) {
        log("fruit machine: double-up result with no double-up waiting, no counter started");
        return;
    }
    doubleUpWaiting = false;
    stopLampActions();
    SoundPlayer::getInstance()->stopAll();
    doubleUpStep = 0;
    doubleUpShown = 0;
    doubleUpNumber = delegate->getData()->getDoubleUpNumber();
    if (!counterNumberValid(doubleUpNumber)) {
        log("fruit machine: double-up number %d is outside 1 to 13, no counter", doubleUpNumber);
        doubleUpTotal = 0;
        setLabel("AtlasLabel_daxiao", toString(doubleUpNumber));
        after(0.05f, [this] { finishDoubleUp(); });
        return;
    }
    doubleUpTotal = counterSteps(doubleUpNumber);
    after(0.05f, [this] { runDoubleUpNumber(); });
}

void SSGooGameLayer::runDoubleUpNumber()
{
    if (doubleUpStep == doubleUpTotal) {
        finishDoubleUp();
        return;
    }
    effect("hit");
    doubleUpShown = doubleUpShown >= 13 ? 1 : doubleUpShown + 1;
    setLabel("AtlasLabel_daxiao", toString(doubleUpShown));
    float d = counterDelay(doubleUpStep, doubleUpTotal);
    ++doubleUpStep;
    after(d, [this] { runDoubleUpNumber(); });
}

void SSGooGameLayer::finishDoubleUp()
{
    SoundPlayer::getInstance()->stopAll();
    effect("hit");
    SSGooData* data = delegate->getData();
    switch (data->getDoubleUpOutcome()) {
    case 1:
        effect("Y016");
        effect("Y113");
        updateWin(0);
        blinkResultLamps();
        backToBetting();
        break;
    case 2: {
        effect("Y014");
        static const char* const kCheers[] = {"Y109", "Y110", "Y111", "Y112"};
        effect(kCheers[random(1, 4) - 1]);
        updateWin(cutToInt(data->getWinAmount()));
        finishRound(STATE_WIN);
        break;
    }
    default:
        effect("Y015");
        finishRound(STATE_WIN);
        break;
    }
}

void SSGooGameLayer::startCollect()
{
    cancelRoundSteps();
    SoundPlayer::getInstance()->playEffect("Sound/SSGoo/push_coin.mp3", false);
    collecting = true;
    collectStep = SSGoo::collectStep(delegate->getData()->getWinAmount());
    schedule([this](float) { collectStepTick(); }, 0.01f, "collect");
    // A frame holds one or two ticks of 0.01 s: the labels are written once a frame, after them
    // (timers run in the order they were made).
    schedule([this](float) { showCollected(); }, 0.0f, "collect labels");
}

void SSGooGameLayer::collectStepTick()
{
    SSGooData* data = delegate->getData();
    if (data->getWinAmount() > 0) {
        data->setWinAmount(data->getWinAmount() - static_cast<float>(collectStep));
        data->setGold(saturatingAdd(data->getGold(), collectStep));
        collectedUnshown = true;
    } else {
        unschedule("collect");
        unschedule("collect labels");
        showCollected();
        collecting = false;
        backToBetting();
    }
    if (static_cast<float>(collectStep) > data->getWinAmount())
        collectStep = 1;
}

void SSGooGameLayer::showCollected()
{
    if (!collectedUnshown)
        return;
    collectedUnshown = false;
    SSGooData* data = delegate->getData();
    updateWin(cutToInt(data->getWinAmount()));
    updateGold(data->getGold());
}

} // namespace SSGoo
