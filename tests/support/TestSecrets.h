#pragma once
// The secrets the tests hand the client, each a value no other text holds,
// so that scripts/secret-scan.sh can look for it in every test's output and
// in every file the tests leave in their folders (tests/support/
// test-secrets.txt lists them for it, with the socket address's mark).
namespace gw::test::secrets {

inline constexpr const char* kBearer = "bearer-5f1c77";
inline constexpr const char* kSalt = "salt-93ad0e";

}  // namespace gw::test::secrets
