#include "engine/services/FirebaseAuth.h"

#include "engine/services/PlatformServices.h"

namespace gw {

Credential GoogleCredential(std::string idToken, std::string accessToken) {
    return {"google.com", std::move(idToken), std::move(accessToken)};
}

FirebaseAuth& FirebaseAuth::DefaultInstance() { return PlatformServices::Get().firebaseAuth(); }

}  // namespace gw
