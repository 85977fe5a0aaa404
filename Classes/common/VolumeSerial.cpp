/*
 * Formats the platform's number as unsigned decimal; ten digits at most fit the buffer.
 */
#include "common/VolumeSerial.h"

#include "platform/MachineIdentity.h"

#include <cstdio>

std::string getVolumeSerial()
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(cocos2d::getSystemVolumeSerial()));
    return text;
}
