#pragma once
// The Firebase Authentication client: sign-in with a provider credential,
// the current user, sign-out. Operations end on a later frame (on the main
// thread, in the poll phase) as succeeded, cancelled or faulted.
#include <memory>
#include <string>

#include "engine/services/FirebaseUser.h"
#include "engine/services/PlatformOperation.h"

namespace gw {

// A provider's proof of sign-in. Holds secrets: never log it.
struct Credential {
    std::string provider;  // "google.com"
    std::string idToken;
    std::string accessToken;
};

// A Google credential from a Google ID token (the access token may be empty).
Credential GoogleCredential(std::string idToken, std::string accessToken = {});

class FirebaseAuth {
public:
    using SignInOperation = PlatformOperation<std::shared_ptr<FirebaseUser>>;

    virtual ~FirebaseAuth() = default;

    // The current engine's instance.
    static FirebaseAuth& DefaultInstance();

    virtual std::shared_ptr<const SignInOperation> SignInWithCredentialAsync(const Credential& credential) = 0;
    // The signed-in user, or null.
    virtual std::shared_ptr<FirebaseUser> CurrentUser() const = 0;
    virtual void SignOut() = 0;

    // Ends operations; called once a frame on the main thread.
    virtual void Poll() {}
};

}  // namespace gw
