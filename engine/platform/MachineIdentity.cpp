/*
 * Hashes the first text found that names this machine into 32 bits, trying the two id files in
 * order and then the host name.
 */
#include "platform/MachineIdentity.h"

#include "base/ccLog.h"

#include <unistd.h>

#include <fstream>

namespace cocos2d {

namespace {

std::string firstLine(const char* path)
{
    // A file that cannot be opened leaves `line` empty, which the caller treats as having no id.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

} // namespace

uint32_t foldMachineId(const std::string& machineId)
{
    // FNV-1a over the text: every character counts, and equal ids give equal numbers everywhere.
    uint32_t hash = 2166136261u;
    for (unsigned char c : machineId) {
        hash ^= c;
        // The product wraps modulo 2^32, as the hash requires. An empty text gives the starting
        // value, not 0.
        hash *= 16777619u;
    }
    return hash;
}

uint32_t getSystemVolumeSerial()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = firstLine(path);
        if (!id.empty())
            return foldMachineId(id);
    }
    // The last byte is never offered to gethostname(), so even a cut-off name ends in a zero.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && host[0]) {
        log("Machine identifier: no machine id; using the host name");
        return foldMachineId(host);
    }
    log("Machine identifier: neither a machine id nor a host name; using 0");
    return 0;
}

} // namespace cocos2d
