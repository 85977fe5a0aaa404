#pragma once
// Keys shared with the deployment's servers, read from "deployment.json" among the resources:
// {"socketMessageKey": "...", "loginRecordKey": "..."}.  They are settings of the deployment, not
// constants of the code.  A missing file or key is logged once and reads as an empty key.
#include <string>

class DeploymentKeys {
public:
    static const std::string& socketMessageKey(); // game messages, shared with the game servers
    static const std::string& loginRecordKey();   // the login record, shared with the web service
    // A test session's user values ("testKey", "testAccount", "testPassword"); empty when absent,
    // which is what a real deployment has.
    static const std::string& testKey();
    static const std::string& testAccount();
    static const std::string& testPassword();
    // Reads the file again on the next call (after the resource root changed).
    static void reload();
};
