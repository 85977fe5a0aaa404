#include "platform/HeapSettings.h"

#include <malloc.h>

namespace cocos2d {
namespace heapsettings {

void apply()
{
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

void restoreDefaults()
{
    // glibc's documented starting values (128 KiB each).
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

} // namespace heapsettings
} // namespace cocos2d
