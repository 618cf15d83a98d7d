#pragma once
// Deployment settings beside the server keys, read from the same environment
// file: the game's web-site address (the store buttons), the invitation
// base address of the share text and the OAuth web client id of the Google
// sign-in. Nothing real is built in: absent keys
// read as empty, and an empty site address opens nothing.
#include <string>

namespace gushwell {

class DeploymentSettings {
public:
    static constexpr const char* kSiteUrlKey = "SITE_URL";
    static constexpr const char* kGoogleWebClientIdKey = "GOOGLE_WEB_CLIENT_ID";
    static constexpr const char* kInvitationUrlKey = "INVITATION_URL";

    std::string siteUrl;
    // Where "invitation?ref=" and a referral code are appended: the game's web
    // site over https, ending in "/"; SITE_URL when the key is absent.
    std::string invitationUrl;
    std::string googleWebClientId;

    // From the current engine's environment file.
    static DeploymentSettings Load();
    static DeploymentSettings FromFile(const std::string& path);
};

}  // namespace gushwell
