#pragma once
// Proof Key for Code Exchange (RFC 7636) and the sign-in's `state`: fresh
// random texts, and the S256 challenge that the authorization address
// carries for the verifier that only the code exchange sends.
#include <string>
#include <string_view>

namespace gw {

class Pkce {
public:
    // 32 random bytes in unpadded base64url: 43 characters, the shortest
    // verifier the standard allows, and 256 bits of chance. Empty when the
    // system has no random source (no sign-in can be safe then).
    static std::string RandomText();
    // BASE64URL(SHA-256(verifier)).
    static std::string ChallengeS256(std::string_view verifier);
};

}  // namespace gw
