#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// What the frame loop tells about its frames. A frame longer than kLongFrameSeconds is logged, at
// most once a second per scene, with its time split into update (timers, actions, physics),
// drawing (with presenting) and message handling, and the number of messages. With frame
// statistics on (QIX_FRAME_STATS=1 in the environment) each scene's frames are summed up in one
// line when it ends: frames, median, 99th percentile and longest.
class FrameReport {
public:
    static constexpr double kLongFrameSeconds = 0.1;

    struct Frame {
        double update = 0;   // seconds, message handling included
        double drawing = 0;  // seconds, presenting included
        double messages = 0; // seconds of the update spent handling messages
        int messageCount = 0;
    };

    FrameReport();
    ~FrameReport();

    void setLongFramesLogged(bool logged) { _logLongFrames = logged; }
    bool areLongFramesLogged() const { return _logLongFrames; }
    void setStatsEnabled(bool enabled);
    bool isStatsEnabled() const { return _statsEnabled; }

    void sceneStarted(const std::string& name);
    // `now` is the frame clock at the end of the frame.
    void frameDone(const Frame& frame, double now);
    // Logs the ended scene's summary when statistics are on.
    void sceneEnded();
    // The split of the frame reported last (for benchmarks that look at single frames).
    const Frame& lastFrame() const { return _last; }

private:
    // Frame times by tenth of a millisecond up to a second, and longer ones in the last bucket:
    // bounded memory however long a scene runs.
    static constexpr int kBuckets = 10001;
    double percentile(double share) const;

    std::string _scene;
    Frame _last;
    bool _logLongFrames = true;
    bool _statsEnabled = false;
    double _lastLongFrameLogged = -1e300;
    std::unique_ptr<std::vector<uint32_t>> _histogram;
    uint64_t _frames = 0;
    double _longest = 0;
};

} // namespace cocos2d
