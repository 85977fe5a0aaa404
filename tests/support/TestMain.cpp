// The main of every test program: gives each process its own settings folder and quiet, windowless
// SDL drivers unless the caller chose otherwise, then runs the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string g_writable;

void removeWritable()
{
    std::error_code ignored;
    if (!g_writable.empty())
        std::filesystem::remove_all(g_writable, ignored);
}

} // namespace

// System libraries that keep allocations for the life of the process, which are not ours to free:
// the D-Bus library (used by the X11 video driver and the clipboard) and the Mesa GL driver behind
// a window renderer. The sanitizers read this hook when they start; ordinary builds never call it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}

int main(int argc, char** argv)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("QIX_HEADLESS", "1", 0);
    ::setenv("QIX_RESOURCES", QIX_SOURCE_DIR "/Resources", 0);
    if (!std::getenv("QIX_WRITABLE_PATH")) {
        // Tests run as parallel processes; each gets a folder of its own for settings and logs.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qixtest-home-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            g_writable = pattern + "/";
            ::setenv("QIX_WRITABLE_PATH", g_writable.c_str(), 1);
            std::atexit(removeWritable);
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
