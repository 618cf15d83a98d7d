#include "tests/support/FakeGoogleProvider.h"

#include "engine/media/Base64.h"
#include "engine/net/Url.h"

namespace gw::test {
namespace {

std::string Part(const std::string& json) {
    return Base64::EncodeUrl(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
}

}  // namespace

FakeGoogleProvider::FakeGoogleProvider() { SetConsent(Consent::Grant); }

std::string FakeGoogleProvider::GoogleIdToken() {
    return Part(R"({"alg":"RS256","typ":"JWT"})") + "." +
           Part(std::string(R"({"iss":"https://accounts.google.com","sub":")") + kSubject + R"(","email":")" + kEmail +
                R"(","email_verified":true,"name":"Ann","aud":"client-id.example","exp":4102444800})") +
           ".c2lnbmF0dXJl";
}

void FakeGoogleProvider::SetConsent(Consent consent) {
    server.Route("GET", kAuthPath, [consent](const RecordedRequest& request) {
        const auto mark = request.target.find('?');
        const NameValueList query = Url::ParseQuery(mark == std::string::npos ? "" : request.target.substr(mark + 1));
        const std::string* redirect = Url::Find(query, "redirect_uri");
        const std::string* state = Url::Find(query, "state");
        if (!redirect || !state || consent == Consent::Stall)
            return FakeReply{FakeReply::Kind::Reply, 200, "<html>Choose an account</html>", {{"Content-Type", "text/html"}}, {}};
        std::string answer;
        switch (consent) {
            case Consent::Grant: answer = "code=" + Url::EscapeValue(kCode) + "&state=" + Url::EscapeValue(*state); break;
            case Consent::Refuse: answer = "error=access_denied&state=" + Url::EscapeValue(*state); break;
            case Consent::WrongState: answer = "code=" + Url::EscapeValue(kCode) + "&state=not-" + Url::EscapeValue(*state); break;
            case Consent::SetupError: answer = "error=invalid_client&state=" + Url::EscapeValue(*state); break;
            case Consent::Stall: break;
        }
        return FakeReply::Redirect(302, *redirect + "?" + answer);
    });
    server.Route("POST", kTokenPath,
                 FakeReply::Json(200, R"({"access_token":")" + std::string(kAccessToken) +
                                          R"(","expires_in":3599,"scope":"openid email profile","token_type":"Bearer","id_token":")" +
                                          GoogleIdToken() + R"("})"));
    server.Route("POST", kSignInPath,
                 FakeReply::Json(200, std::string(R"({"providerId":"google.com","localId":")") + kFirebaseUid +
                                          R"(","email":")" + kEmail + R"(","displayName":"Ann","idToken":")" +
                                          kFirebaseIdToken + R"(","refreshToken":")" + kFirebaseRefreshToken +
                                          R"(","expiresIn":"3600"})"));
    server.Route("POST", kRefreshPath,
                 FakeReply::Json(200, std::string(R"({"expires_in":"3600","token_type":"Bearer","refresh_token":")") +
                                          kRefreshedRefreshToken + R"(","id_token":")" + kRefreshedIdToken +
                                          R"(","user_id":")" + kFirebaseUid + R"("})"));
}

SignInSettings FakeGoogleProvider::Settings() const {
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    SignInSettings s;
    s.googleAuthUrl = base + kAuthPath;
    s.googleTokenUrl = base + kTokenPath;
    s.firebaseAuthUrl = base + "/v1/";
    s.firebaseTokenUrl = base + kRefreshPath;
    s.firebaseApiKey = kApiKey;
    return s;
}

std::string FakeGoogleProvider::EnvLines() const {
    const SignInSettings s = Settings();
    return "GOOGLE_AUTH_URL=" + s.googleAuthUrl + "\nGOOGLE_TOKEN_URL=" + s.googleTokenUrl +
           "\nFIREBASE_AUTH_URL=" + s.firebaseAuthUrl + "\nFIREBASE_TOKEN_URL=" + s.firebaseTokenUrl +
           "\nFIREBASE_API_KEY=" + s.firebaseApiKey + "\n";
}

std::vector<std::string> FakeGoogleProvider::Secrets() {
    return {kCode,          kAccessToken,           kApiKey,           GoogleIdToken(),       kFirebaseIdToken,
            kFirebaseRefreshToken, kRefreshedIdToken, kRefreshedRefreshToken, "auth-code-5e1f"};
}

}  // namespace gw::test
