#include "engine/services/DesktopFirebaseAuth.h"

namespace gw {

std::shared_ptr<const FirebaseAuth::SignInOperation> DesktopFirebaseAuth::SignInWithCredentialAsync(
    const Credential&) {
    auto op = std::make_shared<SignInOperation>();
    queue_.Post([op] { op->Fail(kUnavailable); });
    return op;
}

}  // namespace gw
