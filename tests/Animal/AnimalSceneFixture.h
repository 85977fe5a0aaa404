/*
 * Drives the Animal game headless through its own widgets: enterGame creates the scene and keeps
 * its board, then chooseChip and betOn tap the chip and area controls and areaLabel reads back the
 * text shown. enterGame has to run before the other helpers, because they go through board, which
 * is null until then. The base class is handed the paths of the game's sounds.
 */
#pragma once
// The Animal scene headless against the scripted peer.
#include "support/WheelSceneFixture.h"

#include "Animal/AnimalGameLayer.h"
#include "Animal/AnimalGameScene.h"
#include "Animal/UI/AnimalResultLayer.h"
#include "Animal/UI/AnimalTouchLayer.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/TextAtlas.h"

inline std::vector<std::string> animalSounds()
{
    std::vector<std::string> names;
    for (const char* name : {"animal_bgm", "animal_btn_click", "animal_btn_over", "animal_chip", "animal_time_alarm",
                             "animal_Win", "animal_Lose", "animal_1", "animal_2", "animal_3", "animal_4", "animal_5",
                             "animal_6", "animal_7", "animal_8", "animal_9"})
        names.push_back(std::string("Animal/") + name + ".mp3");
    return names;
}

class AnimalSceneFixture : public WheelSceneFixture {
protected:
    AnimalSceneFixture() : WheelSceneFixture("ffniao", animalSounds()) {}

    void enterGame()
    {
        game = enter<Animal::AnimalGameScene>(Animal::AnimalGameScene::createScene());
        // A failed ASSERT leaves only enterGame; the test that called it goes on.
        ASSERT_NE(game, nullptr);
        board = game->getBoard();
        ASSERT_NE(board, nullptr);
    }
    void chooseChip(int chip) { tap(board->getChips().box(chip)); }
    void betOn(int area) { tap(board->getTouchLayer()->areaButton(area)); }
    std::string areaLabel(int area) { return board->getTouchLayer()->areaLabel(area)->getString(); }

    Animal::AnimalGameScene* game = nullptr;
    Animal::AnimalGameLayer* board = nullptr;
};
