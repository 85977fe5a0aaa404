// Fuzzes the Shuihu delegate: any received text, read as a server message, goes through the
// delegate's decoding and the line evaluator with a scene that only counts its callbacks.
#include "Shuihu/SHuGameDelegate.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class CountingScene : public IShuihuSceneCallback {
public:
    void onLogin() override { ++calls; }
    void onRoomState() override { ++calls; }
    void onPlayResult() override { ++calls; }
    void onDiceResult() override { ++calls; }
    void onMaliResult() override { ++calls; }
    void onMaliStart() override { ++calls; }
    void onPartSwitch() override { ++calls; }
    // Adds 1 for a non-empty text and 0 for an empty one, so the string handed over is read as
    // well as received.
    void showWarning(const std::string& text) override { calls += text.size() > 0; }
    void onNotice(const std::string& text, int) override { calls += text.size() > 0; }
    void showWarningAndExit(const std::string& text) override { calls += text.size() > 0; }
    unsigned long calls = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Scene and delegate live across inputs, so what one message leaves behind is there for the
    // next, and a trap may depend on earlier inputs. The scene is declared first because the
    // delegate holds its address; statics are destroyed in reverse order.
    static CountingScene scene;
    static SHuGameDelegate delegate(&scene);
    static bool handlerSet = false;
    if (!handlerSet) {
        // The three lists are parallel, one entry per rank row: 3 names with 2 golds traps.
        delegate.setRankHandler([](const std::vector<std::string>& names, const std::vector<std::string>& golds,
                                   const std::vector<std::string>& times) {
            if (names.size() != golds.size() || names.size() != times.size())
                __builtin_trap();
        });
        handlerSet = true;
    }
    // The copy supplies the terminating NUL that the raw bytes lack; a NUL inside the input ends
    // the text early for the parser.
    std::string text(reinterpret_cast<const char*>(data), size);
    cocos2d::CCMessage message;
    if (!message.parse(text.c_str(), '@', '&'))
        return 0;
    delegate.onMessageReceived(&message);
    // What the screens read after a message stays inside its tables.
    for (const SlotLine& line : delegate.getEvaluator()->getLines())
        if (line.icon < 0 || line.icon > 8 || line.count < 3 || line.count > 5)
            __builtin_trap();
    for (int i = 0; i < 4; ++i)
        if (delegate.getMaliInfo()->getIcon(i) < 0 || delegate.getMaliInfo()->getIcon(i) > 8)
            __builtin_trap();
    // The stop is one of 24 positions, 0 to 23, so 24 traps. It is checked after each parsed
    // message, whatever its command.
    const int stop = delegate.getMaliInfo()->getStopPosition();
    if (stop < 0 || stop > 23)
        __builtin_trap();
    return 0;
}
