// System libraries that keep allocations for the life of the process, which are not ours to free:
// the D-Bus library (used by the X11 video driver) and the Mesa GL driver behind a window renderer.
// The sanitizers read these hooks when they start; ordinary builds never call them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}

// The GL driver is built without frame pointers; the full unwinder is needed to see it in a stack.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
