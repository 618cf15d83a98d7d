// Under LeakSanitizer: what the system's D-Bus library keeps for the whole
// process after SDL's video layer has used it and let it go at exit. Only
// that system library; nothing of ours is ever listed here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
