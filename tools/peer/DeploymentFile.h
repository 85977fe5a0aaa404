#pragma once
#include <string>

namespace qixpeer {

// Reads the deployment's shared keys ("socketMessageKey", "loginRecordKey") from its JSON file,
// the same file the client reads among its resources.
bool readDeploymentKeys(const std::string& path, std::string& socketKey, std::string& loginKey, std::string& error);

// Where the file is looked for when a scenario names none: $QIX_RESOURCES, then Resources/.
std::string defaultDeploymentPath();

} // namespace qixpeer
