/*
 * Keeps typed key-value settings in memory and stores them as one JSON object. The first
 * getInstance() picks the file, clears old temporary files and loads the values; getters and
 * setters then work on the map alone. Setters and deletions mark the store dirty, and flush()
 * writes the whole map out when that mark is set. A file that exists but cannot be read blocks
 * saving for the life of the instance, while a corrupt one is moved aside and the store starts
 * empty.
 */
#include "base/UserDefault.h"

#include "base/ccLog.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/UserDataDir.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/writer.h>
#include <rapidjson/stringbuffer.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace cocos2d {

namespace {
UserDefault* g_instance = nullptr;
std::string g_fileOverride;

// Reading and writing must both allow NaN and infinity: without the write flag the writer refuses
// such a number and leaves its key with no value, which would make the whole file unparsable.
constexpr unsigned kParseFlags = rapidjson::kParseNanAndInfFlag;
constexpr unsigned kWriteFlags = rapidjson::kWriteNanAndInfFlag;

// Whole file into `out`; false with errno set when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buf[16384];
    size_t n;
    // fread returns 0 both at the end of the file and on an error, so ferror decides afterwards
    // which it was.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Keeps the trailing slash, so a file name can be appended directly: "/a/b.json" gives "/a/". A
// path without a slash gives an empty string, meaning the current directory.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

UserDefault* UserDefault::getInstance()
{
    if (!g_instance) {
        std::string file = g_fileOverride.empty() ? FileUtils::getInstance()->getWritablePath() + "UserDefault.json" : g_fileOverride;
        g_instance = new UserDefault(std::move(file));
    }
    return g_instance;
}

// Pointers obtained from getInstance() dangle after this; the next getInstance() loads the file
// afresh.
void UserDefault::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// The instance is dropped because it holds its path from construction; the new path takes effect
// at the next getInstance(). An empty path selects the default file again.
void UserDefault::setStoreFile(const std::string& path)
{
    destroyInstance();
    g_fileOverride = path;
}

UserDefault::UserDefault(std::string file) : _file(std::move(file))
{
    removeStaleTemporaries();
    load();
}

// A save killed between writing its temporary file and renaming it leaves the file behind. One
// a minute old belongs to no save still running (in this process or another).
void UserDefault::removeStaleTemporaries() const
{
    const std::string folder = folderOf(_file);
    const std::string prefix = _file.substr(folder.size()) + ".tmp-";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The name must be the prefix plus exactly six characters: for "s.json",
        // "s.json.tmp-a1B2c3" matches and "s.json.tmp-old" does not.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = folder + name;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a matching name fails the
        // regular-file test and stays.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > 60 &&
            ::unlink(path.c_str()) == 0)
            log("UserDefault: removed %s, left by an interrupted save", path.c_str());
    }
    ::closedir(dir);
}

// Leaves the store clean, so loading alone never causes a save. A missing file is the normal first
// run and gives an empty store without a log line.
void UserDefault::load()
{
    std::string text;
    if (!readWholeFile(_file, text)) {
        if (errno != ENOENT) {
            // Saving now would replace settings that are still there (the account, the
            // remembered password): this run keeps them only in memory.
            _unreadable = true;
            log("UserDefault: cannot read %s: %s; starting empty, and this run will not save over it",
                _file.c_str(), std::strerror(errno));
        }
        return;
    }
    rapidjson::Document doc;
    doc.Parse<kParseFlags>(text.data(), text.size());
    // An empty file is a parse error too, so it is also moved aside.
    if (doc.HasParseError() || !doc.IsObject()) {
        const char* why = doc.HasParseError() ? rapidjson::GetParseError_En(doc.GetParseError())
                                              : "not a JSON object";
        log("UserDefault: %s is corrupt (%s); starting empty", _file.c_str(), why);
        std::string aside = _file + ".corrupt";
        // rename replaces an earlier ".corrupt" file, so just the latest one is kept.
        if (std::rename(_file.c_str(), aside.c_str()) == 0)
            log("UserDefault: the corrupt file was kept as %s", aside.c_str());
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        Value v;
        const rapidjson::Value& j = it->value;
        if (j.IsString()) {
            v.kind = Value::String;
            v.text.assign(j.GetString(), j.GetStringLength());
        } else if (j.IsBool()) {
            v.kind = Value::Bool;
            v.flag = j.GetBool();
        } else if (j.IsInt64()) {
            v.kind = Value::Integer;
            v.integer = j.GetInt64();
        } else if (j.IsNumber()) {
            v.kind = Value::Real;
            v.real = j.GetDouble();
        } else {
            // Nulls, arrays and nested objects are skipped, and so vanish from the file at the
            // next save.
            continue; // not a value this store writes
        }
        // When a name occurs twice in the file, the later value wins.
        _values[std::string(it->name.GetString(), it->name.GetStringLength())] = std::move(v);
    }
}

// Integers and reals answer for each other, so callers must check the kind before reading the
// field. Other mismatches count as absent: the string "5" asked for as a number yields the
// caller's default.
const UserDefault::Value* UserDefault::find(const std::string& key, Value::Kind kind) const
{
    auto it = _values.find(key);
    if (it == _values.end())
        return nullptr;
    const Value& v = it->second;
    bool numeric = (v.kind == Value::Integer || v.kind == Value::Real) &&
                   (kind == Value::Integer || kind == Value::Real);
    return v.kind == kind || numeric ? &v : nullptr;
}

// Replaces a value of whatever kind was there, and marks the store dirty even if the value is the
// same.
void UserDefault::put(const std::string& key, Value value)
{
    _values[key] = std::move(value);
    _dirty = true;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Value* v = find(key, Value::String);
    return v ? v->text : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Value* v = find(key, Value::Integer);
    if (!v)
        return defaultValue;
    if (v->kind == Value::Integer) {
        // Stored integers are 64-bit, so those outside int are clamped: 3000000000 reads as
        // 2147483647.
        if (v->integer > INT_MAX)
            return INT_MAX;
        if (v->integer < INT_MIN)
            return INT_MIN;
        return static_cast<int>(v->integer);
    }
    // The cast truncates toward zero and is undefined out of range. The bounds therefore admit
    // 2147483647.9, which becomes 2147483647, and refuse 2147483648.0. Unlike integers, reals out
    // of range give the default.
    if (!std::isfinite(v->real) || v->real >= 2147483648.0 || v->real <= -2147483649.0)
        return defaultValue;
    return static_cast<int>(v->real);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Value* v = find(key, Value::Bool);
    return v ? v->flag : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const Value* v = find(key, Value::Real);
    if (!v)
        return defaultValue;
    // Integers beyond 2^53 may be rounded here.
    return v->kind == Value::Real ? v->real : static_cast<double>(v->integer);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    Value v;
    v.kind = Value::String;
    v.text = value;
    put(key, std::move(v));
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    Value v;
    v.kind = Value::Integer;
    v.integer = value;
    put(key, std::move(v));
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    Value v;
    v.kind = Value::Bool;
    v.flag = value;
    put(key, std::move(v));
}

// Stored as a double, which holds each float value exactly; 0.1f appears in the file as about
// 0.100000001.
void UserDefault::setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }

void UserDefault::setDoubleForKey(const std::string& key, double value)
{
    Value v;
    v.kind = Value::Real;
    v.real = value;
    put(key, std::move(v));
}

void UserDefault::deleteValueForKey(const std::string& key)
{
    // erase returns the number removed, so deleting an unknown key does not trigger a save.
    if (_values.erase(key))
        _dirty = true;
}

// True means nothing is left to save, including when nothing had changed. After a failure the
// dirty mark stays, so a later call tries again.
bool UserDefault::flush()
{
    if (!_dirty)
        return true;
    if (_unreadable) {
        log("UserDefault: settings not saved: %s could not be read at start", _file.c_str());
        return false;
    }
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      kWriteFlags>
        writer(out);
    writer.StartObject();
    for (const auto& [key, v] : _values) {
        // Lengths are passed explicitly so that keys and strings containing a zero byte are
        // written whole.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        switch (v.kind) {
        case Value::String: writer.String(v.text.data(), static_cast<rapidjson::SizeType>(v.text.size())); break;
        case Value::Integer: writer.Int64(v.integer); break;
        case Value::Bool: writer.Bool(v.flag); break;
        case Value::Real: writer.Double(v.real); break;
        }
    }
    writer.EndObject();
    std::string folder = folderOf(_file);
    if (!folder.empty() && !makeDirectories(folder)) {
        log("UserDefault: cannot create the folder %s", folder.c_str());
        return false;
    }
    std::string error;
    // The store may hold the user's account; keep it private to the user.
    if (!writeFileAtomically(_file, out.GetString(), out.GetSize(), &error, 0600)) {
        log("UserDefault: settings not saved: %s", error.c_str());
        return false;
    }
    // Cleared just after a successful write; doing it earlier would make the next flush() skip
    // changes that never reached the file.
    _dirty = false;
    return true;
}

} // namespace cocos2d
