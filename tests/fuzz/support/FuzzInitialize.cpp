// Every target starts with the console log off: the client's lines would
// bury libFuzzer's, and writing them would slow every run.
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gw::Log::SetConsoleEnabled(false);
    return 0;
}
