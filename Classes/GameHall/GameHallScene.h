#pragma once

#include "2d/Layer.h"
#include "common/ZQHttpDelegate.h"

#include <string>

namespace cocos2d {
class Scene;
}
class HALLMainSceneLayer;

// The hall's scene layer: holds the main layer, sends the hall's requests to the web service and
// turns their replies into calls on the main layer.
class GameHallScene : public cocos2d::Layer, public ZQHttpDelegate {
public:
    static cocos2d::Scene* createScene();
    CREATE_FUNC(GameHallScene);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onHttpResponse(const std::string& tag, bool succeeded, const std::string& body) override;

    void addMainLayer();
    void requestRooms(int gameType);
    void requestUserInfo();
    void requestNotice();
    void requestUserNotice();
    void requestMatches();

    HALLMainSceneLayer* getMainLayer() const { return mainLayer; }
    ~GameHallScene() override;

private:
    GameHallScene();
    void send(const char* tag, const std::string& body);

    HALLMainSceneLayer* mainLayer = nullptr;
};
