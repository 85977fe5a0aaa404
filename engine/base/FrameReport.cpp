/*
 * Logs long frames and gathers per-scene frame times in a histogram. sceneStarted() resets the
 * counts, frameDone() adds one frame, and sceneEnded() logs the summary and resets again.
 */
#include "base/FrameReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/ccLog.h"

namespace cocos2d {

FrameReport::FrameReport()
{
    const char* stats = std::getenv("QIX_FRAME_STATS");
    // Unset, empty and "0" all leave statistics off; any other value turns them on.
    setStatsEnabled(stats && std::strcmp(stats, "0") != 0 && *stats);
}

FrameReport::~FrameReport() = default;

void FrameReport::setStatsEnabled(bool enabled)
{
    _statsEnabled = enabled;
    if (enabled && !_histogram)
        _histogram = std::make_unique<std::vector<uint32_t>>(kBuckets, 0u);
}

void FrameReport::sceneStarted(const std::string& name)
{
    _scene = name;
    // Far enough in the past that a scene's first long frame is logged whatever the clock reads.
    _lastLongFrameLogged = -1e300;
    _frames = 0;
    _longest = 0;
    if (_histogram)
        std::fill(_histogram->begin(), _histogram->end(), 0u);
}

void FrameReport::frameDone(const Frame& frame, double now)
{
    // Stored before any early return, so lastFrame() works with statistics off.
    _last = frame;
    const double total = frame.update + frame.drawing;
    if (_logLongFrames && total > kLongFrameSeconds && now - _lastLongFrameLogged >= 1.0) {
        _lastLongFrameLogged = now;
        // Message time is part of update and is subtracted here so that the parts add up: update
        // 90 ms with 30 ms of messages and drawing 40 ms prints 130 = 60 + 40 + 30.
        log("long frame in %s: %.1f ms (update %.1f ms, drawing %.1f ms, message handling %.1f ms for %d messages)",
            _scene.c_str(), total * 1000.0, (frame.update - frame.messages) * 1000.0, frame.drawing * 1000.0,
            frame.messages * 1000.0, frame.messageCount);
    }
    if (!_statsEnabled || !_histogram)
        return;
    ++_frames;
    _longest = std::max(_longest, total);
    const double tenths = std::floor(total * 10000.0);
    // 16.75 ms gives 167.5 tenths and lands in bucket 167. Negative or NaN times fail the first
    // test and go to the last bucket, which keeps the index in range.
    const int bucket = tenths >= 0 && tenths < kBuckets - 1 ? static_cast<int>(tenths) : kBuckets - 1;
    ++(*_histogram)[static_cast<size_t>(bucket)];
}

// With 150 frames a share of 0.99 gives rank 149; if bucket 167 reaches it, the result is 16.8 ms,
// or the longest frame if that is shorter.
double FrameReport::percentile(double share) const
{
    // The upper edge of the bucket that holds the frame at this share of the sorted times.
    const uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(share * static_cast<double>(_frames))));
    uint64_t seen = 0;
    for (int i = 0; i < kBuckets - 1; ++i) {
        seen += (*_histogram)[static_cast<size_t>(i)];
        if (seen >= rank)
            return std::min(_longest, (i + 1) / 10000.0);
    }
    // The rank lies in the open-ended last bucket, which has no upper edge to report.
    return _longest;
}

void FrameReport::sceneEnded()
{
    if (_statsEnabled && _histogram && _frames) {
        log("frame stats of %s: %llu frames, median %.1f ms, 99th percentile %.1f ms, longest %.1f ms", _scene.c_str(),
            static_cast<unsigned long long>(_frames), percentile(0.5) * 1000.0, percentile(0.99) * 1000.0,
            _longest * 1000.0);
    }
    sceneStarted(std::string());
}

} // namespace cocos2d
