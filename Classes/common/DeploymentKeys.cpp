/*
 * Reads the deployment file on the first request for any value, then serves all accessors from one
 * static record. They return references into that record, and values that could not be read stay
 * empty.
 */
#include "DeploymentKeys.h"

#include "base/ccLog.h"
#include "platform/FileUtils.h"

#include <rapidjson/document.h>

namespace {

const char kDeploymentFile[] = "deployment.json";

struct Keys {
    bool loaded = false;
    std::string socketMessageKey;
    std::string loginRecordKey;
    std::string testKey;
    std::string testAccount;
    std::string testPassword;
};

Keys& keys()
{
    static Keys k;
    return k;
}

std::string readKey(const rapidjson::Document& document, const char* name)
{
    auto it = document.FindMember(name);
    if (it == document.MemberEnd() || !it->value.IsString() || it->value.GetStringLength() == 0) {
        cocos2d::log("%s: no \"%s\" text; using an empty key", kDeploymentFile, name);
        return std::string();
    }
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Unlike readKey, stays silent when the member is absent, since these values are normally not
// there.
std::string readOptional(const rapidjson::Document& document, const char* name)
{
    auto it = document.FindMember(name);
    if (it == document.MemberEnd() || !it->value.IsString())
        return std::string();
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

const Keys& loadedKeys()
{
    Keys& k = keys();
    if (k.loaded)
        return k;
    // Set before reading, so a missing or malformed file is neither read nor logged again until
    // reload.
    k.loaded = true;
    std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile(kDeploymentFile);
    rapidjson::Document document;
    // The iterative parser keeps its state on the heap, so deep nesting cannot exhaust the call
    // stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        cocos2d::log("%s: missing or not a JSON object; using empty keys", kDeploymentFile);
        return k;
    }
    k.socketMessageKey = readKey(document, "socketMessageKey");
    k.loginRecordKey = readKey(document, "loginRecordKey");
    k.testKey = readOptional(document, "testKey");
    k.testAccount = readOptional(document, "testAccount");
    k.testPassword = readOptional(document, "testPassword");
    return k;
}

} // namespace

const std::string& DeploymentKeys::socketMessageKey() { return loadedKeys().socketMessageKey; }

const std::string& DeploymentKeys::loginRecordKey() { return loadedKeys().loginRecordKey; }

const std::string& DeploymentKeys::testKey() { return loadedKeys().testKey; }

const std::string& DeploymentKeys::testAccount() { return loadedKeys().testAccount; }

const std::string& DeploymentKeys::testPassword() { return loadedKeys().testPassword; }

// Overwrites the record in place, clearing the loaded flag too. References handed out earlier stay
// valid but read as empty until the next accessor call loads the file.
void DeploymentKeys::reload() { keys() = Keys(); }
