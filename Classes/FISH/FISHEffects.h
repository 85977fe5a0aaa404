#pragma once
// What happens around the fish: coin flights of catches, the dying fish, the moving water and
// the sea floor that slides to the next one.
#include "2d/Layer.h"
#include "math/Vec2.h"

#include <functional>

// Flies a catch's coins from the fish to the winning cannon and shows their count.
class FISHCoin : public cocos2d::Layer {
public:
    // At most this many coin armatures fly for one catch; the count label still shows the whole.
    static constexpr int kMostCoinsFlown = 100;
    static constexpr float kCoinSpeed = 200.0f;

    static FISHCoin* create();
    bool init() override;
    void showCoins(const cocos2d::Vec2& from, const cocos2d::Vec2& to, int count);

    // How many "coin1" (units) and "coin10" (tens) armatures a count flies, before the cap.
    struct CoinSplit {
        int units;
        int tens;
    };
    static CoinSplit splitCount(int count);
    // The x offset of coin i of n from the fish, for a coin of the given width (first on the right).
    static float coinOffset(int i, int n, float width);
};

// Plays a caught fish's death frames and sound.
class FISHDieFishLayer : public cocos2d::Layer {
public:
    static FISHDieFishLayer* create();
    bool init() override;
    void showDeath(int kind, const cocos2d::Vec2& position, float rotation);
    void playDeathSound(int kind);
};

// The endless water animation over the sea.
class FISHWave : public cocos2d::Layer {
public:
    static constexpr int kFrames = 36;
    static constexpr float kFrameDelay = 0.15f;

    static FISHWave* create();
    bool init() override;
    static std::string frameFile(int index); // 1 to 36
};

// One of six sea floors; changeBackground slides the next one in over 5 seconds.
class FISHBackGround : public cocos2d::Layer {
public:
    static constexpr int kBackgrounds = 6;
    static constexpr float kSlideSeconds = 5.0f;

    static FISHBackGround* create();
    bool init() override;
    void setEndCallback(std::function<void()> callback) { endCallback = std::move(callback); }
    void changeBackground();

    int getIndex() const { return index; }
    cocos2d::Node* getCurrent() const { return current; }
    cocos2d::Node* getIncoming() const { return incoming; }
    static std::string layoutName(int index);

private:
    void changeEnded();

    std::function<void()> endCallback;
    int index = 1;
    cocos2d::Node* current = nullptr;
    cocos2d::Node* incoming = nullptr;
};
