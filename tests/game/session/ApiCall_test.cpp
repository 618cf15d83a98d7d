// What the request frame writes to the log of a reply body.
#include <gtest/gtest.h>

#include "game/session/ApiCall.h"
#include "tests/support/SessionTestBed.h"

using gushwell::ApiCall;

namespace {

// Compares the logged text exactly, so everything around a hidden value, spacing included, has to
// come through unchanged.
TEST(LoggedBody, HidesTokensAndTheEmailAndEscapesControlCharacters) {
    struct Case {
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        {R"j({"data":{"accessToken":"at-1","refreshToken":"rt-1","email":"a@b.c","username":"Ann"}})j",
         R"j({"data":{"accessToken":"(hidden)","refreshToken":"(hidden)","email":"(hidden)","username":"Ann"}})j"},
        {R"j({ "accessToken" :  "a\"b" , "n":[{"email":"x"}]})j", R"j({ "accessToken" :  "(hidden)" , "n":[{"email":"(hidden)"}]})j"},
        {R"j({"name":"accessToken","email":7,"email2":"kept"})j", R"j({"name":"accessToken","email":"(hidden)","email2":"kept"})j"},
        // Every kind of token, password, secret or TOTP code, in any letter
        // case and whatever the value, and the authenticator's key and picture.
        {R"j({"idToken":"eyJ.x","PushTOKEN":"p","newPassword":"pw","clientSecret":"s","totpCode":123456})j",
         R"j({"idToken":"(hidden)","PushTOKEN":"(hidden)","newPassword":"(hidden)","clientSecret":"(hidden)","totpCode":"(hidden)"})j"},
        {R"j({"data":{"key":"JBSWY3DP","image":"data:image/png;base64,iVBOR","Email":"a@b.c","keyName":"kept"}})j",
         R"j({"data":{"key":"(hidden)","image":"(hidden)","Email":"(hidden)","keyName":"kept"}})j"},
        {R"j({"tokens":{"a":"x","b":["y",{"c":"}"}]},"n":1,"\u0069dToken":"z"})j",
         R"j({"tokens":"(hidden)","n":1,"\u0069dToken":"(hidden)"})j"},
        {R"j({"accessToken":"cut)j", R"j({"accessToken":"(hidden)")j"},
        {"{\"message\":\"line\\nnext\"}\n[fake]\x1b[2J", "{\"message\":\"line\\nnext\"}\\n[fake]\\x1b[2J"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ApiCall::LoggedBody(c.body), c.logged) << c.body;
}

TEST(LoggedBody, ARunawayBodyIsCutWithItsLengthAndItsSecretsStillHidden) {
    // Three times the limit puts the password behind the cut, while the access token stays in the
    // part that is kept.
    const std::string filler(3 * ApiCall::kMaxLoggedBody, 'x');
    const std::string body = R"({"accessToken":"access-secret-9","name":")" + filler + R"(","password":"p-9"})";
    const std::string logged = ApiCall::LoggedBody(body);
    // The limit applies to the kept text alone and the note is added to it. The note gives the
    // length of the body as received, before any value was hidden.
    EXPECT_EQ(logged.size(), ApiCall::kMaxLoggedBody + std::string("... (" + std::to_string(body.size()) + " bytes in all)").size());
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(logged.rfind(R"x({"accessToken":"(hidden)","name":"xxx)x", 0), 0u) << logged.substr(0, 80);
    EXPECT_NE(logged.find("... (" + std::to_string(body.size()) + " bytes in all)"), std::string::npos);
    EXPECT_EQ(logged.find("access-secret-9"), std::string::npos);
    EXPECT_EQ(ApiCall::LoggedBody(R"({"a":1})"), R"({"a":1})") << "a body of ordinary size is whole";
}

// Runs a whole sign-in and searches everything logged, so a secret written by some other step
// would be found as well.
TEST(LoggedBody, TheUserRecordReachesTheLogWithoutItsTokensOrEmail) {
    gw::test::SessionTestBedOptions options;
    options.prefs = {{"auth-token", "refresh-1"}};
    gw::test::SessionTestBed bed(options);
    ASSERT_TRUE(bed.SignInFromStoredToken(
        R"({"gameId":"1","uid":"u","username":"Ann","email":"ann-secret@example.com",)"
        R"("accessToken":"access-secret-9","refreshToken":"refresh-secret-9"})"));
    const std::string log = bed.log.AllText();
    // Shows that the record was logged at all; without this the absences checked below would prove
    // nothing.
    EXPECT_NE(log.find(R"("username":"Ann")"), std::string::npos) << log;
    for (const char* secret : {"ann-secret@example.com", "access-secret-9", "refresh-secret-9"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
