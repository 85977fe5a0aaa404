// The GL driver is built without frame pointers; the full unwinder is needed to see it in a stack.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
