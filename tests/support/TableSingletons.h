#pragma once
// Releasing what a headless table's test leaves in the engine's and the client's singletons.
#include "2d/SpriteFrameCache.h"
#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"

// The socket server, the session, the sounds, the texts, the loaded layouts, the sprite frames and
// the file settings, in this order.
inline void releaseTableSingletons()
{
    cocos2d::CCSocketServer::destroyInstance();
    PlatformInfo::destroyInstance();
    SoundPlayer::destroyInstance();
    TextTable::destroyInstance();
    cocos2d::CSLoader::destroyInstance();
    cocos2d::SpriteFrameCache::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
}
