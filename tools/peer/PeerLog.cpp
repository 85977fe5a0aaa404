/*
 * Appends every line to the transcript under one mutex, so threads can share the log; quiet
 * silences stderr only, and lines() hands out a copy.
 */
#include "peer/PeerLog.h"

#include <cstdio>

namespace qixpeer {

void PeerLog::write(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex);
    transcript.push_back(line);
    if (!quiet) {
        std::fprintf(stderr, "[peer] %s\n", line.c_str());
    }
}

std::vector<std::string> PeerLog::lines() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return transcript;
}

void PeerLog::setQuiet(bool value)
{
    std::lock_guard<std::mutex> lock(mutex);
    quiet = value;
}

} // namespace qixpeer
