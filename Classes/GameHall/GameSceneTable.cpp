/*
 * Maps a scene number to the function that builds the scene and to the sprite sheets that go with
 * it. Numbers 1 to 14 are the game types the hall puts on its buttons, 0 is the hall itself and
 * 1000 is the login scene, the number the hall passes on when the player logs out. A lookup hands
 * back the whole entry, so the sheets can be loaded before createScene is called and the new scene
 * finds its frames in the cache. The table is constant, so lookups change no state.
 */
#include "GameHall/GameSceneTable.h"

#include "Animal/AnimalGameScene.h"
#include "BJL/BJLGameScene.h"
#include "Benz/BenzGameScene.h"
#include "DDZ/DDZGameScene.h"
#include "DZ/DZGameScene.h"
#include "FISH/FISHGameScene.h"
#include "GameHall/GameHallScene.h"
#include "GameHall/LoginScene.h"
#include "JH/JHGameScene.h"
#include "NN/NNGameScene.h"
#include "NN2/NN2GameScene.h"
#include "SH/SHGameScene.h"
#include "SSGoo/SSGooGameScene.h"
#include "Shuihu/ShuihuGameScene.h"
#include "UP/UPGameScene.h"
#include "YE/YEGameScene.h"


namespace {

// Every scene the switcher can start, with the sheets it loads first, in load order.
const SceneTarget kTargets[] = {
    {0, &GameHallScene::createScene,
     {"DZPokeRes", "GameHallRes", "PublicRes"}},
    {1, &DZGameScene::createScene,
     {"DZPokeRes", "CardRes", "PublicRes"}},
    {2, &SHGameScene::createScene,
     {"DZPokeRes", "ShowhandRes", "CardRes", "PublicRes"}},
    {3, &DDZGameScene::createScene,
     {"PublicRes", "CardRes", "DZPokeRes", "DDZAnimation"}},
    {4, &JHGameScene::createScene,
     {"DZPokeRes", "CardRes", "PublicRes"}},
    {5, &NNGameScene::createScene,
     {"CardRes", "PublicRes", "NiuniuRes"}},
    {6, &FISHGameScene::createScene,
     {"fishing/tools/bullet/bullet", "fishing/UILayer/UILayer0", "fishing/tools/coin1/coin10",
      "fishing/tools/coin10/coin100", "fishing/tools/gold/gold0",
      "fishing/ui/Y_B01_Biology01/Y_B01_Biology010", "fishing/ui/Y_B02_Biology01/Y_B02_Biology010",
      "fishing/ui/Y_B02_Biology02/Y_B02_Biology020", "fishing/ui/Y_B02_Biology03/Y_B02_Biology030",
      "fishing/ui/Y_B02_Biology04/Y_B02_Biology040", "fishing/ui/Y_B02_Biology05/Y_B02_Biology050",
      "fishing/ui/Y_B02_Biology06/Y_B02_Biology060", "fishing/ui/Y_B03_Biology03/Y_B03_Biology030",
      "fishing/ui/Y_B03_Biology05/Y_B03_Biology050", "fishing/ui/Y_B03_Biology07/Y_B03_Biology070",
      "fishing/ui/Y_B03_Biology010/Y_B03_Biology0100", "fishing/fish/fish_scare1/fish_scare10",
      "fishing/fish/fish_scare2/fish_scare20", "fishing/fish/fish_scare3/fish_scare30",
      "fishing/fish/fish_scare4/fish_scare40", "fishing/fish/fish_scare5/fish_scare50",
      "fishing/fish/fish_scare6/fish_scare60", "fishing/fish/fish_scare7/fish_scare70",
      "fishing/fish/fish_scare8/fish_scare80", "fishing/fish/fish_scare9/fish_scare90",
      "fishing/fish/fish_scare10/fish_scare100", "fishing/fish/fish_scare11/fish_scare110",
      "fishing/fish/fish_scare12/fish_scare120", "fishing/fish/fish_scare13/fish_scare130",
      "fishing/fish/fish_scare14/fish_scare140", "fishing/fish/fish_scare15/fish_scare150",
      "fishing/fish/fish_scare16/fish_scare160", "fishing/fish/fish_scare17/fish_scare170",
      "fishing/fish/fish10", "fishing/fish/fish20", "fishing/fish/fish30", "fishing/fish/fish40",
      "fishing/fish/fish50", "fishing/fish/fish60", "fishing/fish/fish70", "fishing/fish/fish80",
      "fishing/fish/fish90", "fishing/fish/fish100", "fishing/fish/fish110", "fishing/fish/fish120",
      "fishing/fish/fish130", "fishing/fish/fish140", "fishing/fish/fish150", "fishing/fish/fish160",
      "fishing/fish/fish170", "FishingRes", "PublicRes"}},
    {7, &BJLGameScene::createScene,
     {"BaccaratRes", "CardRes", "PublicRes"}},
    {8, &ShuihuGameScene::createScene,
     {"PublicRes", "ShuihuAnimationIcon0Res", "ShuihuAnimationIcon1Res", "ShuihuAnimationIcon2Res",
      "ShuihuAnimationIcon3Res", "ShuihuAnimationIcon4Res", "ShuihuAnimationIcon5Res",
      "ShuihuAnimationIcon6Res", "ShuihuAnimationIcon7Res", "ShuihuAnimationIcon8Res", "ShuihuPublicRes",
      "ShuihuFirstPartRes", "ShuihuAnimationDrumRes", "ShuihuAnimationFlagRes", "ShuihuUIRes",
      "ShuihuLineRes", "ShuihuAnimationBoss1Res", "ShuihuAnimationBoss2Res", "ShuihuAnimationBoss3Res",
      "ShuihuSecondPartRes", "ShuihuThreePartRes"}},
    {9, &Benz::BenzGameScene::createScene,
     {"BenzRes", "PublicRes"}},
    {10, &Animal::AnimalGameScene::createScene,
     {"AnimalRes", "PublicRes", "AnimalRes", "suoyoudongwu_feiqingzoushou0",
      "suoyoudongwu_feiqingzoushou1", "suoyoudongwu_feiqingzoushou2", "suoyoudongwu_feiqingzoushou3",
      "suoyoudongwu_feiqingzoushou4", "suoyoudongwu_feiqingzoushou5", "suoyoudongwu_feiqingzoushou6",
      "suoyoudongwu_feiqingzoushou7", "suoyoudongwu_feiqingzoushou8", "suoyoudongwu_feiqingzoushou9"}},
    {11, &YEGameScene::createScene,
     {"CardRes", "PublicRes", "YeyeyeRes"}},
    {12, &NN2GameScene::createScene,
     {"Niuniu2Res", "CardRes", "PublicRes"}},
    {13, &SSGoo::SSGooGameScene::createScene,
     {"FruitRes", "PublicRes"}},
    {14, &UPGameScene::createScene,
     {"UUpanRes", "PublicRes"}},
    {1000, &LoginScene::createScene,
     {"LoginRes"}},
};

} // namespace

// The pointer leads into the constant table and stays valid while the program runs, so the caller
// must not delete it. The entries hold vectors and are therefore built during static
// initialisation; a global object in another source file must not call this from its constructor,
// since it may run before the table exists.
const SceneTarget* findSceneTarget(int target)
{
    // The search goes by the number stored in the entry, not by its position: 1000 sits at index
    // 15, right after 14, so using the target as an index would read past the end.
    for (const SceneTarget& entry : kTargets) {
        // The first match wins, so a second entry with the same number would never be reached. A
        // new scene needs a number of its own.
        if (entry.target == target)
            return &entry;
    }
    // A number outside 0 to 14 and other than 1000, such as 15 or -1, ends here. Callers have to
    // test for null before they read the sheets or call createScene.
    return nullptr;
}
