#pragma once
#include "Shuihu/ShuihuPartLayer.h"
#include "base/EventKeyboard.h"

class RollNode;
class UIShuihuNode;
class UINotice;
struct SlotLine;

namespace cocos2d {
class EventListenerCustom;
class EventListenerKeyboard;
class Sprite;
} // namespace cocos2d

// The slot: fifteen reels, the nine line sprites and fifteen cell frames, the drummer and the flag
// bearer, the notice strip, the menu and the control panel.  It rolls the reels on a spin result
// and shows the server's win with the evaluator's reading of the grid.
class ShuihuLayer : public ShuihuPartLayer {
public:
    enum State { kToBonus = 0, kIdle = 1, kSpinning = 2, kShowingWin = 3 };
    static constexpr float kLineSeconds = 0.4f;
    static constexpr float kFinaleSeconds = 2.3f;

    static ShuihuLayer* create(ShuihuGameScene* scene, SHuGameDelegate* delegate);
    using ShuihuPartLayer::init;
    bool init(ShuihuGameScene* scene, SHuGameDelegate* delegate);
    void onEnter() override;
    void onExit() override;

    void onLoginData();
    void onRoomData();
    void showNotice(const std::string& text, int count);
    void startSpin();
    void onSlotStop();

    int getState() const { return state; }
    void setAuto(bool on);
    bool isAuto() const { return autoPlay; }
    void stopReels();
    void resetCells();
    void finishWin();
    void showWin();
    void openHelp();
    void showExitDialog();

    RollNode* getReel(int cell) const { return cell >= 0 && cell < 15 ? reels[cell] : nullptr; }
    cocos2d::Sprite* getLineSprite(int line) const { return line >= 1 && line <= 9 ? lineSprites[line - 1] : nullptr; }
    cocos2d::Sprite* getFrame(int cell) const { return cell >= 0 && cell < 15 ? frames[cell] : nullptr; }
    cocos2d::Sprite* getDrummer() const { return drummer; }
    cocos2d::Sprite* getFlagBearer() const { return flagBearer; }
    UIShuihuNode* getPanel() const { return panel; }
    UINotice* getNotice() const { return notice; }

private:
    void initUI();
    void resetState();
    void showNextLine();
    void finishLines();
    void playSpecialPrize();
    void endWin(bool special);
    void afterDelay(float seconds, const std::function<void()>& then);
    void flagWait();
    // The cells of a found line's run, from its starting end.
    void forRunCells(const SlotLine& line, const std::function<void(int cell)>& visit) const;
    void showFrame(int cell, int runLength);
    void animateAllCells(bool typeOnce);
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode key, cocos2d::Event* event) override;
    void onExitConfirmed(cocos2d::Node* sender);

    size_t lineIndex = 0;
    cocos2d::EventListenerCustom* stopListener = nullptr;
    cocos2d::EventListenerKeyboard* keyListener = nullptr;
    cocos2d::Node* root = nullptr;
    cocos2d::Node* reelHolder = nullptr;
    cocos2d::Node* lineHolder = nullptr;
    cocos2d::Node* frameHolder = nullptr;
    cocos2d::Sprite* drummer = nullptr;
    cocos2d::Sprite* flagBearer = nullptr;
    UINotice* notice = nullptr;
    RollNode* reels[15] = {};
    cocos2d::Sprite* lineSprites[9] = {};
    cocos2d::Sprite* frames[15] = {};
    UIShuihuNode* panel = nullptr;
    int state = kIdle;
    bool autoPlay = false;
};
