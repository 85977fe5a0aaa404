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
