/*
 * Takes in the scene and delegate of a part layer and reads the player, the room and credit
 * amounts through that delegate.
 */
#include "Shuihu/ShuihuPartLayer.h"

#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuGameScene.h"

bool ShuihuPartLayer::initPart(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate)
{
    // Only the delegate is required, since player() and room() use it unchecked; backToSlot does
    // nothing without a scene.
    if (!Layer::init() || !gameDelegate)
        return false;
    scene = owner;
    delegate = gameDelegate;
    return true;
}

void ShuihuPartLayer::backToSlot()
{
    if (scene)
        scene->switchLayer(ShuihuGameScene::kSlot);
}

ShuihuPlayerInfo* ShuihuPartLayer::player() const { return delegate->getPlayerInfo(); }
ShuihuRoomInfo* ShuihuPartLayer::room() const { return delegate->getRoomInfo(); }
double ShuihuPartLayer::credits(double gold) const { return shuihu::inCredits(gold, room()->getUnitRate()); }
int ShuihuPartLayer::wholeCredits(double gold) const { return shuihu::wholeCredits(gold, room()->getUnitRate()); }
