#pragma once

#include <string>

// One room of a game as the web service lists it.
struct HALLRoomInfo {
    int id = 0;
    std::string name;
    float antes = 0;
    float limitpoint = 0;
    std::string race_time;
    int Port = 0;
    std::string IP;
    int race_status = 3;
};
