#pragma once
#include "Shuihu/IShuihuSceneCallback.h"
#include "Shuihu/ShuihuLineEvaluator.h"
#include "Shuihu/ShuihuRecords.h"
#include "common/Arcade/OnePlayerGameDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCMessage;
}

// The Shuihu game's network delegate: keeps the records from every server command, reads each
// spin result into the line evaluator, tells the scene, and sends every request of the game.
class SHuGameDelegate : public oneplayer::GameDelegate<IShuihuSceneCallback> {
public:
    // The ranking's three lists, in the order received.
    using RankHandler = std::function<void(const std::vector<std::string>& names, const std::vector<std::string>& golds,
                                           const std::vector<std::string>& times)>;

    explicit SHuGameDelegate(IShuihuSceneCallback* scene);
    ~SHuGameDelegate() override;

    void onMessageReceived(cocos2d::CCMessage* message) override;

    void sendPartRequest(const std::string& name);
    void sendSpin(int level);
    void sendMaliNext();
    void sendDiceBet(float stake, int choice);
    void sendRankRequest();
    void sendNotice();

    // Where the ranking goes (the scene's ranking panel).
    void setRankHandler(RankHandler handler) { rankHandler = std::move(handler); }

    MaliGameInfo* getMaliInfo() { return maliInfo.get(); }
    BibeiGameInfo* getBibeiInfo() { return bibeiInfo.get(); }
    ShuihuRoomInfo* getRoomInfo() { return roomInfo.get(); }
    ShuihuPlayerInfo* getPlayerInfo() { return playerInfo.get(); }
    ShuihuLineEvaluator* getEvaluator() { return evaluator.get(); }

    // The ranking time as the local date "%d-%d-%d %02d:%02d"; empty when the value is no date.
    static std::string rankTime(double seconds);
    // "Shuihu_prize" with its "%s" marks replaced, in order, by the given texts (surplus texts are
    // dropped, missing ones empty); no text is read as a format.
    static std::string fillMarks(const std::string& format, const std::vector<std::string>& texts);

private:
    void onLoginMessage(cocos2d::CCMessage* message);
    void onRoomStateMessage(cocos2d::CCMessage* message);
    void onPlayMessage(cocos2d::CCMessage* message);
    void onMaliSpinMessage(cocos2d::CCMessage* message);
    void onDiceMessage(cocos2d::CCMessage* message);
    void onRankMessage(cocos2d::CCMessage* message);
    void onPrizeMessage(cocos2d::CCMessage* message);
    void onNoticeMessage(cocos2d::CCMessage* message);

    std::unique_ptr<ShuihuRoomInfo> roomInfo;
    std::unique_ptr<MaliGameInfo> maliInfo;
    std::unique_ptr<BibeiGameInfo> bibeiInfo;
    std::unique_ptr<ShuihuPlayerInfo> playerInfo;
    std::unique_ptr<ShuihuLineEvaluator> evaluator;
    RankHandler rankHandler;
};
