#pragma once

namespace cocos2d {

// A shared library loaded when it is first needed rather than with the program, and looked up by
// name. `owner` and `what` name the caller and the library in the log lines ("AudioEngine", "sound
// library"). The library stays loaded for the rest of the run.
class LoadedLibrary {
public:
    LoadedLibrary(const char* fileName, const char* owner, const char* what);
    bool isLoaded() const { return _handle != nullptr; }

    // Points `function` at the library's function of that name; false, and one log line, when the
    // library has none.
    template <class F>
    bool bind(const char* name, F& function) const
    {
        function = reinterpret_cast<F>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name) const;

    void* _handle = nullptr;
    const char* _owner;
    const char* _what;
};

} // namespace cocos2d
