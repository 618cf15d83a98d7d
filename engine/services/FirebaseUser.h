#pragma once
// A user signed in to Firebase Authentication. Its ID token is asked for
// asynchronously; the token is a secret and is never logged.
#include <memory>
#include <string>

#include "engine/services/PlatformOperation.h"

namespace gw {

struct FirebaseUserInfo {
    std::string uid;
    std::string email;
    std::string displayName;
};

class FirebaseUser {
public:
    using TokenOperation = PlatformOperation<std::string>;

    explicit FirebaseUser(FirebaseUserInfo info) : info_(std::move(info)) {}
    virtual ~FirebaseUser() = default;

    const std::string& uid() const { return info_.uid; }
    const std::string& email() const { return info_.email; }
    const std::string& displayName() const { return info_.displayName; }

    // The user's Firebase ID token; `forceRefresh` asks for a fresh one.
    virtual std::shared_ptr<const TokenOperation> TokenAsync(bool forceRefresh) = 0;

private:
    FirebaseUserInfo info_;
};

}  // namespace gw
