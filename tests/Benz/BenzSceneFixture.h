#pragma once
// The Benz scene headless against the scripted peer, its area masks real pictures: 64 x 64,
// opaque but for a transparent 8 x 8 corner at the top left.
#include "support/WheelSceneFixture.h"

#include "Benz/BenzGameLayer.h"
#include "Benz/BenzGameScene.h"
#include "Benz/BenzTrack.h"
#include "Benz/UI/BenzNodes.h"
#include "Benz/UI/BenzResultLayer.h"
#include "base/Director.h"
#include "renderer/Image.h"
#include "renderer/TextureCache.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/TextAtlas.h"

inline std::vector<std::string> benzSounds()
{
    std::vector<std::string> names;
    for (const char* name : {"Benz_wait", "Benz_run", "Benz_stop", "Benz_Win", "Benz_Lose", "Benz_Button_btn_click"})
        names.push_back(std::string("Sound/benz/") + name + ".mp3");
    return names;
}

class BenzSceneFixture : public WheelSceneFixture {
protected:
    BenzSceneFixture() : WheelSceneFixture("ddche", benzSounds()) {}

    void registerMasks()
    {
        std::vector<unsigned char> pixels(64 * 64 * 4, 255);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels[static_cast<size_t>((y * 64 + x) * 4 + 3)] = 0;
        for (int area = 1; area <= Benz::kAreas; ++area) {
            cocos2d::Image image;
            ASSERT_TRUE(image.initWithRGBA(pixels.data(), 64, 64));
            cocos2d::Director::getInstance()->getTextureCache()->addImage(image, Benz::BENZ_AREA_IMAGES[area]);
        }
    }
    // With `maskArt` false the masks' pictures are missing, as in a checkout without art.
    void enterGame(bool maskArt = true)
    {
        if (maskArt)
            registerMasks();
        game = enter<Benz::BenzGameScene>(Benz::BenzGameScene::createScene());
        ASSERT_NE(game, nullptr);
        board = game->getBoard();
        ASSERT_NE(board, nullptr);
    }
    cocos2d::Vec2 areaPoint(int area) { return board->mask(area)->convertToWorldSpaceAR(cocos2d::Vec2::ZERO); }
    // A point in the transparent corner of the area's mask.
    cocos2d::Vec2 cornerPoint(int area) { return areaPoint(area) + cocos2d::Vec2(-29, 29); }
    void chooseChip(int chip) { tap(board->getChips().box(chip)); }
    void betOn(int area)
    {
        harness->tap(areaPoint(area));
        harness->step();
    }

    Benz::BenzGameScene* game = nullptr;
    Benz::BenzGameLayer* board = nullptr;
};
