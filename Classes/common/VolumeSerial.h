#pragma once

#include <string>

// The machine identifier the login sends (as an MD5 digest): this machine's stable 32-bit number,
// written in decimal without padding.
std::string getVolumeSerial();
