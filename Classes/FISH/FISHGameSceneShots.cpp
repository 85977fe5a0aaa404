// The shooting half of the fishing table: firing, bullets meeting fish, catches, coins and the
// robot seats.
#include "FISH/FISHGameScene.h"

#include "FISH/FISHBullet.h"
#include "FISH/FISHEffects.h"
#include "FISH/FISHFishes.h"
#include "FISH/FISHFishesLayer.h"
#include "FISH/FISHGameDelegate.h"
#include "FISH/FISHGeometry.h"
#include "FISH/FISHKinds.h"
#include "FISH/FISHRole.h"
#include "base/Director.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/ServerValues.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "ui/Helper.h"
#include "ui/TextAtlas.h"

#include <cmath>
#include <utility>
#include <cstdio>

using cocos2d::Vec2;

float FISHGameScene::angleTo(const Vec2& from, const Vec2& to) { return fishing::headingBetween(from, to); }

// Points exactly on the window's border count as on screen.
bool FISHGameScene::isOnScreen(const Vec2& p)
{
    cocos2d::Size window = cocos2d::Director::getInstance()->getWinSize();
    return !(p.x > window.width || p.x < 0.0f || p.y > window.height || p.y < 0.0f);
}

int FISHGameScene::coinsForWin(float win, float shotCost)
{
    // Written as a negated test so that a NaN cost is refused along with zero and negative ones.
    if (!(shotCost > 0.0f)) {
        cocos2d::log("catch: shot cost %g, no coins fly", static_cast<double>(shotCost));
        return 0;
    }
    // Rounding absorbs float error: a win of 2.5 at cost 0.1 divides to about 24.9999996 and still
    // gives 25 coins.
    return serverInt(std::round(static_cast<double>(win) / shotCost), "catch coins");
}

std::string FISHGameScene::shotCountText(float coin, float shotCost)
{
    if (!(shotCost > 0.0f))
        return "0";
    return toString(serverInt(static_cast<double>(coin) / shotCost, "shot count"));
}

// Both the player's shots and the robots' come through here. Robot seats need only an open table
// and a seated role; the player's own seat must also be ready and able to pay.
void FISHGameScene::fire(const Vec2& target, int seat)
{
    if (leaving || !fireEnabled)
        return;
    FISHRole* role = getSeat(seat);
    if (!role)
        return;
    // The barrel turns first, and the same angle then gives the muzzle point and the bullet's
    // course, so the shot leaves along the barrel.
    auto shoot = [&] {
        float angle = angleTo(role->getPosition(), target);
        role->rotateTo(angle);
        bulletLayer->addBullet(role->getLevel(), seat, angle, role->getMuzzlePosition(angle));
    };
    if (seat != ownSeat) {
        shoot(); // robot shots cost nothing
        return;
    }
    // Tested after the robot branch, so the player's reload state does not hold back other seats.
    // A refused shot leaves the flag set; only a fired one clears it.
    if (!fireReady)
        return;
    FISHPlayerInfo* player = delegate->getPlayerInfo();
    float shotCost = delegate->getRoomInfo()->getShotCost();
    std::string notEnough = TextTable::getInstance()->getString("coin_not_enough");
    if (shotCost > player->getCoin())
        showWarning(notEnough, true);
    // The price grows with the cannon level: level 3 at cost 2 takes 6 coins, and the balance must
    // be above 6 for the shot to go off.
    float price = static_cast<float>(role->getLevel()) * shotCost;
    if (player->getCoin() > price) {
        shoot();
        addWin(-price);
        addCoin(-price);
        fireReady = false;
    } else {
        showWarning(notEnough, false);
    }
}

bool FISHGameScene::onContactBegin(cocos2d::PhysicsContact& contact)
{
    cocos2d::PhysicsShape* shapeA = contact.getShapeA();
    cocos2d::PhysicsShape* shapeB = contact.getShapeB();
    cocos2d::Node* a = shapeA && shapeA->getBody() ? shapeA->getBody()->getNode() : nullptr;
    cocos2d::Node* b = shapeB && shapeB->getBody() ? shapeB->getBody()->getNode() : nullptr;
    if (!a || !b)
        return false;
    // The engine may report the pair in either order, so the nodes are swapped until a is the
    // bullet and b the fish; any other pair is ignored.
    if (a->getTag() == FISHFishes::kTag && b->getTag() == FISHBullet::kTag)
        std::swap(a, b);
    else if (!(a->getTag() == FISHBullet::kTag && b->getTag() == FISHFishes::kTag))
        return false;
    return onBulletMeetsFish(dynamic_cast<FISHBullet*>(a), dynamic_cast<FISHFishes*>(b));
}

bool FISHGameScene::onBulletMeetsFish(FISHBullet* bullet, FISHFishes* fish)
{
    // A node taken off earlier in the same step meets nothing more.
    if (!bullet || !fish || !bullet->getParent() || !fish->getParent() || fish->getRemoved())
        return false;
    // A fish the player cannot see (fading in with a formation) takes no bullet.
    if (!fish->isSeen())
        return false;
    // Level and seat are copied now because the bullet must not be read after hitBullet.
    int level = bullet->getLevel();
    int seat = bullet->getSeat();
    // A bullet overlapping several fish in one physics step counts for the first one only.
    if (bullet->isHit())
        return false;
    bullet->setHit(true);
    bulletLayer->hitBullet(bullet); // the bullet is gone from here on
    int kind = fish->getKind();
    // Kind 0 uses up the bullet but is neither reported nor caught.
    if (kind == 0)
        return false;
    if (seat == ownSeat) {
        // The mark keeps robots from taking this fish while the player's report is open;
        // onPlayResult clears it on a miss or removes the fish on a win.
        fish->setHitPending(1);
        delegate->sendHitFish(kind, fish->getId(), level, delegate->getRoomInfo()->getShotCost());
        return true;
    }
    if (fish->getHitPending())
        return true; // the player's report decides this fish
    if (!fishing::robotCatch(kind))
        return true;
    // The shooter may have left while its bullet was flying; then no coins fly, but the fish is
    // still removed. A kind 12 fish at level 2 shows 15 * 2 = 30 coins.
    if (FISHRole* role = getSeat(seat)) {
        int coins = serverInt(static_cast<double>(fishing::fishMultiple(kind)) * level, "robot catch coins");
        coinLayer->showCoins(fish->getPosition(), role->getPosition(), coins);
    }
    fishesLayer->removeBeCatchedFish(fish);
    return true;
}

// Settles a hit reported by onBulletMeetsFish. The fish may already be gone when the result
// arrives, so the win is credited whether or not it is found.
void FISHGameScene::onPlayResult(int fishId, float, float win)
{
    FISHFishes* fish = fishesLayer->findFish(fishId);
    if (win > 0.0f) {
        if (fish) {
            float shotCost = delegate->getRoomInfo()->getShotCost();
            if (shotCost > 0.0f && seats[ownSeat])
                coinLayer->showCoins(fish->getPosition(), seats[ownSeat]->getPosition(), coinsForWin(win, shotCost));
            else
                coinsForWin(win, shotCost); // logs why no coins fly
            fishesLayer->removeBeCatchedFish(fish);
        }
        addCoin(win);
        addWin(win);
    } else if (fish) {
        // No win: the fish swims on and robots may catch it again.
        fish->setHitPending(0);
    }
}

void FISHGameScene::onCoinDeduct(float amount)
{
    addCoin(-amount);
    addWin(-amount);
    float coin = delegate->getPlayerInfo()->getCoin();
    // The balance stops at zero, and the win total is corrected by the same amount. With 3 coins
    // and a deduction of 5, coins go to -2 and back to 0, and the win total ends 3 lower.
    if (coin < 0.0f) {
        float shortfall = -coin;
        addCoin(shortfall);
        addWin(shortfall);
    }
}

// A missing node, or one that is not a TextAtlas, is passed over silently.
void FISHGameScene::setLabel(const char* name, const std::string& text)
{
    if (auto* label = dynamic_cast<cocos2d::ui::TextAtlas*>(cocos2d::ui::Helper::seekNodeByName(ui, name)))
        label->setString(text);
}

// Firing, wins and deductions all change the balance through here, which keeps the coin label and
// the count of affordable shots in step with it.
void FISHGameScene::addCoin(float delta)
{
    FISHPlayerInfo* player = delegate->getPlayerInfo();
    player->setCoin(player->getCoin() + delta);
    setLabel("AtlasLabel_coin", fixedAmountText(player->getCoin()));
    setLabel("AtlasLabel_paoshu", shotCountText(player->getCoin(), delegate->getRoomInfo()->getShotCost()));
}

void FISHGameScene::addWin(float delta)
{
    FISHPlayerInfo* player = delegate->getPlayerInfo();
    player->setWin(player->getWin() + delta);
    setLabel("AtlasLabel_win", fixedAmountText(player->getWin()));
}

// ---- Robot seats

void FISHGameScene::addSeat(int seat)
{
    // An occupied seat is left as it is, so a repeated call does not stack a second role.
    if (seat < 0 || seat >= kSeats || seats[seat])
        return;
    bool own = seat == ownSeat;
    FISHRole* role = FISHRole::create(own, seat);
    if (!role)
        return;
    if (seat == 2 || seat == 3)
        role->setRotation(180.0f);
    role->setFireCallback([this](int firing) { robotFire(firing); });
    role->setMaxLevel(delegate->getRoomInfo()->getMaxLevel());
    role->setPosition(seatPosition(seat));
    addChild(role, 0);
    // The scene graph owns the role; this array holds a plain pointer, which removeSeat must
    // clear.
    seats[seat] = role;
    // Started last, because a robot's shot goes through fire, which finds the role in seats.
    if (!own)
        role->startRobot(true);
}

void FISHGameScene::removeSeat(int seat)
{
    if (seat < 0 || seat >= kSeats || !seats[seat] || seat == ownSeat)
        return;
    seats[seat]->removeFromParentAndCleanup(true);
    seats[seat] = nullptr;
}

// Two draws in three try to fill the picked seat and one in three tries to empty it. Filling a
// taken seat or emptying a free one changes nothing.
void FISHGameScene::simulateSeat(float)
{
    int seat = cocos2d::random(0, 3);
    if (cocos2d::random(0, 2) != 0)
        addSeat(seat);
    else
        removeSeat(seat);
}

// Without a fish, or with the picked fish still outside the window, the robot skips this shot.
void FISHGameScene::robotFire(int seat)
{
    Vec2 target;
    if (fishesLayer->getRandomFishPos(target) && isOnScreen(target))
        fire(target, seat);
}
