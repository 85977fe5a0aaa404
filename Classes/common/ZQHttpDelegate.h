#pragma once

#include <string>

// A listener of the HTTP dispatcher: receives every response with the tag of its request, whether
// it succeeded, and the body (the reply on success, the failure's description otherwise).
class ZQHttpDelegate {
public:
    virtual void onHttpResponse(const std::string& tag, bool succeeded, const std::string& body) = 0;

protected:
    // Listeners are never deleted through this interface.
    ~ZQHttpDelegate() = default;
};
