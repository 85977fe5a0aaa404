// Resource lookups through the program's ten search paths, and a settings save.
#include "base/UserDefault.h"
#include "platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// A resource tree shaped like the program's: ten search-path folders, the file in the last one.
struct Tree {
    std::string root;
    Tree()
    {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array, not a pointer to a literal.
        char tmpl[] = "/tmp/qixbench-XXXXXX";
        root = std::string(::mkdtemp(tmpl)) + "/";
        // DownLoad, first in the search paths, gets no folder here, so a lookup also meets a path
        // that does not exist.
        for (const char* dir : {"BackGround", "Csb", "Csi", "Fnt", "Public", "Sound", "GameHall", "Benz", "Animal"})
            ::mkdir((root + dir).c_str(), 0700);
        ::mkdir((root + "Animal/Sound").c_str(), 0700);
        // Sound is itself a search path, but Sound/win.ogg looked up there means
        // Sound/Sound/win.ogg. Only Animal, the last path, holds a match.
        std::ofstream(root + "Animal/Sound/win.ogg") << "x";
        cocos2d::FileUtils* fu = cocos2d::FileUtils::getInstance();
        fu->setResourceRoot(root);
        fu->setSearchPaths({root + "DownLoad", "BackGround", "Csb", "Csi", "Fnt", "Public", "Sound", "GameHall",
                            "Benz", "Animal"});
        fu->setWritablePath(root + "home");
    }
    ~Tree() { std::system(("rm -rf '" + root + "'").c_str()); }
};

Tree& tree()
{
    // Built on the first call and shared by the benchmarks until the program exits. The
    // constructor also sets up the FileUtils singleton, so each lookup benchmark calls tree()
    // first, even without using the result.
    static Tree t;
    return t;
}

void BM_LookupRemembered(benchmark::State& state)
{
    tree();
    cocos2d::FileUtils* fu = cocos2d::FileUtils::getInstance();
    // Nothing is purged here: the first iteration may have to search, the later ones ask for a
    // name already found.
    for (auto _ : state)
        benchmark::DoNotOptimize(fu->fullPathForFilename("Sound/win.ogg"));
}
BENCHMARK(BM_LookupRemembered);

void BM_LookupFirstTime(benchmark::State& state)
{
    tree();
    cocos2d::FileUtils* fu = cocos2d::FileUtils::getInstance();
    for (auto _ : state) {
        // Forgets the previous result so that each iteration searches again; the purge itself is
        // timed too.
        fu->purgeCachedEntries();
        benchmark::DoNotOptimize(fu->fullPathForFilename("Sound/win.ogg"));
    }
}
BENCHMARK(BM_LookupFirstTime);

void BM_LookupCaseFallback(benchmark::State& state)
{
    tree();
    cocos2d::FileUtils* fu = cocos2d::FileUtils::getInstance();
    for (auto _ : state) {
        fu->purgeCachedEntries();
        // On a case-sensitive file system no file has this exact spelling, so the exact search
        // fails in every path before the fallback finds win.ogg.
        benchmark::DoNotOptimize(fu->fullPathForFilename("SOUND/Win.OGG"));
    }
}
BENCHMARK(BM_LookupCaseFallback);

// The thirteen settings of a login, saved with a synced atomic replace.
void BM_SettingsSave(benchmark::State& state)
{
    // Points the store into the temporary tree before the instance is fetched, so the save goes to
    // a file that is removed with the tree.
    cocos2d::UserDefault::setStoreFile(tree().root + "UserDefault.json");
    cocos2d::UserDefault* ud = cocos2d::UserDefault::getInstance();
    int n = 0;
    for (auto _ : state) {
        // The values contain n, which grows with each iteration, so no save repeats the data of
        // the one before: KEY0 is "value 0", then "value 1".
        for (int k = 0; k < 13; ++k)
            ud->setStringForKey("KEY" + std::to_string(k), "value " + std::to_string(n));
        benchmark::DoNotOptimize(ud->flush());
        ++n;
    }
    cocos2d::UserDefault::setStoreFile("");
}
BENCHMARK(BM_SettingsSave);

} // namespace
