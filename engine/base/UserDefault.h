#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace cocos2d {

// The user's key-value settings, kept as a small JSON object in the writable path
// (FileUtils::getWritablePath() + "UserDefault.json").  Setters change memory only; flush()
// writes the whole store atomically, so a crash or a kill during a save leaves the previous file
// intact.  A missing file is an empty store; a corrupt one is logged, set aside as
// "<file>.corrupt" and read as empty.
class UserDefault {
public:
    static UserDefault* getInstance();
    static void destroyInstance();

    // Points the store at another file (tests use a temporary folder) and drops the current
    // instance unsaved, so the next getInstance() reads that file.  Empty = the default file.
    static void setStoreFile(const std::string& path);
    const std::string& getStoreFile() const { return _file; }

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);

    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key) const { return _values.count(key) != 0; }

    // Writes the store when it changed since the last flush; false (logged) if the write failed.
    bool flush();

private:
    struct Value {
        enum Kind { String, Integer, Bool, Real } kind = String;
        std::string text;
        int64_t integer = 0;
        double real = 0;
        bool flag = false;
    };

    explicit UserDefault(std::string file);
    void load();
    void removeStaleTemporaries() const;
    const Value* find(const std::string& key, Value::Kind kind) const;
    void put(const std::string& key, Value value);

    std::string _file;
    std::map<std::string, Value> _values;
    bool _dirty = false;
    bool _unreadable = false; // the file exists but could not be read: never save over it
};

} // namespace cocos2d
