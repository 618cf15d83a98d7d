#include <gtest/gtest.h>

#include "engine/app/Digest.h"

using namespace gw;

namespace {

TEST(Digest, KnownVectorsInLowerCaseHex) {
    struct Case {
        std::string input;
        const char* md5;
        const char* sha256;
    };
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Bytes are digested as they are: UTF-8 text, an embedded NUL.
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f", nullptr},
        // A byte below 0x10 keeps its leading zero.
        {"a", "0cc175b9c0f1b6a831c399e269772661", nullptr},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5Hex(c.input), c.md5) << c.input;
        if (c.sha256) {
            EXPECT_EQ(Sha256Hex(c.input), c.sha256) << c.input;
        }
    }
}

}  // namespace
