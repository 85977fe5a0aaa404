#pragma once
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder under $TMPDIR for one test, removed with its contents afterwards.
class TempDir {
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/qixtest-XXXXXX";
        if (::mkdtemp(tmpl.data()))
            _path = tmpl + "/";
    }
    ~TempDir()
    {
        if (!_path.empty())
            std::system(("rm -rf '" + _path + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }

    // Writes `content` to `rel` below the folder, creating the folders on the way.
    std::string write(const std::string& rel, const std::string& content) const
    {
        std::string full = _path + rel;
        for (size_t pos = _path.size(); (pos = full.find('/', pos)) != std::string::npos; ++pos)
            ::mkdir(full.substr(0, pos).c_str(), 0700);
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }

    std::string read(const std::string& rel) const
    {
        std::ifstream in(_path + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
};
