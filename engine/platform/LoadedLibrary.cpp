/*
 * Opens a shared library with dlopen and resolves names in it, turning either failure into a log
 * line and a null pointer.
 */
#include "platform/LoadedLibrary.h"

#include "base/ccLog.h"

#include <dlfcn.h>

namespace cocos2d {

// `owner` and `what` are kept as pointers, so the strings must outlive this object.
LoadedLibrary::LoadedLibrary(const char* fileName, const char* owner, const char* what) : _owner(owner), _what(what)
{
    _handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* error = ::dlerror();
        log("%s: cannot load the %s (%s)", _owner, _what, error ? error : fileName);
    }
}

void* LoadedLibrary::symbol(const char* name) const
{
    void* found = _handle ? ::dlsym(_handle, name) : nullptr;
    if (_handle && !found)
        log("%s: the %s has no %s", _owner, _what, name);
    return found;
}

} // namespace cocos2d
