/*
 * Loads two shared keys from a JSON file and supplies the path to use when none is given. The
 * caller's key strings are assigned only after the whole document has been checked, so a failed
 * read leaves both untouched and sets error alone.
 */
#include "peer/DeploymentFile.h"

#include <cstdlib>
#include <fstream>
#include <rapidjson/document.h>
#include <sstream>

namespace qixpeer {

bool readDeploymentKeys(const std::string& path, std::string& socketKey, std::string& loginKey, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the deployment file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("socketMessageKey") ||
        !document["socketMessageKey"].IsString() || !document.HasMember("loginRecordKey") ||
        !document["loginRecordKey"].IsString()) {
        error = path + " does not hold the two keys as strings";
        return false;
    }
    socketKey = document["socketMessageKey"].GetString();
    loginKey = document["loginRecordKey"].GetString();
    return true;
}

std::string defaultDeploymentPath()
{
    // The variable names a directory, not the file. Unset and empty are treated alike, giving
    // "Resources/deployment.json" relative to the working directory.
    const char* resources = std::getenv("QIX_RESOURCES");
    return std::string(resources && *resources ? resources : "Resources") + "/deployment.json";
}

} // namespace qixpeer
