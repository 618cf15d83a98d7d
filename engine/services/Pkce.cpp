#include "engine/services/Pkce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdint>

#include "engine/media/Base64.h"

namespace gw {

std::string Pkce::RandomText() {
    uint8_t bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    return Base64::EncodeUrl(bytes);
}

std::string Pkce::ChallengeS256(std::string_view verifier) {
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return Base64::EncodeUrl(digest);
}

}  // namespace gw
