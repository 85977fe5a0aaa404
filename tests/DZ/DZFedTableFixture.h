#pragma once
// A hold'em table with no server behind it: it shows only the messages a test feeds its delegate.
#include "support/HeadlessTableFixture.h"

#include "2d/Scene.h"
#include "DZ/DZGameDelegate.h"
#include "DZ/DZGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "platform/HeadlessHarness.h"

class DZFedTableFixture : public HeadlessTableFixture {
protected:
    DZFedTableFixture() : HeadlessTableFixture("QIX_DZ_FRAMES") {}
    void SetUp() override
    {
        HeadlessTableFixture::SetUp();
        PlatformInfo::getInstance()->setIp("127.0.0.1");
        PlatformInfo::getInstance()->setPort(1); // nothing listens: the table shows only what it is fed
        cocos2d::Scene* scene = DZGameScene::createScene();
        table = dynamic_cast<DZGameScene*>(scene->getChildren().at(0));
        harness->runScene(scene);
        harness->step();
        table->getDelegate()->setLeaving(); // the refused connection warns no one
        for (int tag = 50000; tag > 49990; --tag)
            if (cocos2d::Node* warning = table->getChildByTag(tag))
                warning->removeFromParent();
        harness->advance(0.5f); // the first clearing's slides end
    }

    DZGameScene* table = nullptr;
};
