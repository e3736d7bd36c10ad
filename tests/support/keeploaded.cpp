// Mesa's driver keeps a few blocks in global variables. If it is unloaded before LeakSanitizer looks, they
// count as leaks, and in a module without a name, which no suppression could single out.
extern "C" __attribute__((visibility("default"))) int dlclose(void*)
{
    return 0;
}
