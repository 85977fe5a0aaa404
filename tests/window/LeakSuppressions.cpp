// The X11 video driver makes the system D-Bus library keep one allocation for the life of the
// process; it is not ours to free. The leak checker reads this list when it starts.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
