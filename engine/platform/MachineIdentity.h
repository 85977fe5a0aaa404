#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {

// A stable 32-bit number naming this machine, standing in for the serial number of the system
// volume: folded from the system's machine id (/etc/machine-id, else the D-Bus copy), else from
// the host name; 0 only when none of them can be read.
uint32_t getSystemVolumeSerial();

// The same folding, for a given machine-id text (exposed for tests).
uint32_t foldMachineId(const std::string& machineId);

} // namespace cocos2d
