#pragma once
// A property a fuzz target holds to. Broken, it ends the run as a crash, so
// that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace gw::fuzz {

inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", what);
    std::abort();
}

}  // namespace gw::fuzz
