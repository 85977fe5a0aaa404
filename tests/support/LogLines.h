#pragma once
#include <string>
#include <vector>

// Whether any captured log line contains `part`.
inline bool anyLineContains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// The commands a client sent, from the captured "send:" log lines (without the prefix).
inline std::vector<std::string> sentCommands(const std::vector<std::string>& lines)
{
    std::vector<std::string> sent;
    for (const std::string& line : lines)
        if (line.compare(0, 5, "send:") == 0 && line.compare(0, 6, "send: ") != 0)
            sent.push_back(line.substr(5));
    return sent;
}

// How many captured "send:" lines carry exactly the wire text `wire`.
inline int countSent(const std::vector<std::string>& lines, const std::string& wire)
{
    int n = 0;
    for (const std::string& line : lines)
        if (line == "send:" + wire)
            ++n;
    return n;
}
