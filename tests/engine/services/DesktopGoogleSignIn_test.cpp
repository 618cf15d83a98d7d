// The desktop's Google sign-in against a fake provider on 127.0.0.1, the
// browser played by a test opener that follows the provider's redirect.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/host/EngineSetup.h"
#include "engine/host/TestDriver.h"
#include "engine/net/Url.h"
#include "engine/services/DesktopGoogleSignInClient.h"
#include "engine/services/LoopbackRedirect.h"
#include "engine/services/Pkce.h"
#include "engine/services/PlatformServices.h"
#include "tests/support/BrowserPlayer.h"
#include "tests/support/FakeGoogleProvider.h"
#include "tests/support/RealTime.h"

using namespace gw;
using gw::test::BrowserPlayer;
using gw::test::FakeGoogleProvider;
using Consent = FakeGoogleProvider::Consent;

namespace {

NameValueList QueryOf(const std::string& address) {
    const auto mark = address.find('?');
    return mark == std::string::npos ? NameValueList{} : Url::ParseQuery(address.substr(mark + 1));
}

std::string Field(const NameValueList& fields, const char* name) {
    const std::string* value = Url::Find(fields, name);
    return value ? *value : "(absent)";
}

bool PortOpen(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    const bool open = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return open;
}

// An engine with the desktop's Google client on the fake provider and the
// browser player as the system opener.
struct SignInBed {
    CapturingLogSink log;
    std::vector<std::string> traced;
    FakeGoogleProvider provider;
    TestDriver driver;
    BrowserPlayer* browser = nullptr;
    DesktopGoogleSignInClient* client = nullptr;
    std::vector<GoogleSignInResult> results;

    SignInBed() {
        Trace::SetSink([this](const std::string& line) { traced.push_back(line); });
        InstallEngineSystems(driver.engine());
        browser = AppServices::Get().SetUrlOpener(std::make_unique<BrowserPlayer>());
        client = PlatformServices::Get().SetGoogleSignIn(std::make_unique<DesktopGoogleSignInClient>(provider.Settings()));
        auto configuration = std::make_shared<GoogleSignInConfiguration>();
        configuration->webClientId = "client-id.example";
        configuration->requestEmail = true;
        configuration->requestIdToken = true;
        client->SetConfiguration(configuration);
    }
    ~SignInBed() { Trace::SetSink(nullptr); }

    void Start() {
        client->SignIn([this](const GoogleSignInResult& r) { results.push_back(r); });
    }
    bool RunUntilEnded(double seconds = 10) {
        return test::RunUntilInRealTime(driver, [&] { return !results.empty(); }, seconds);
    }
    bool RunUntilBrowserDone() {
        return test::RunUntilInRealTime(driver, [&] { return browser->done(); });
    }
    std::string Wire() const {
        std::string wire;
        for (const auto& r : provider.server.Requests()) wire += r.method + " " + r.path + "\n";
        return wire;
    }
    void ExpectNothingSecretLogged(const std::string& verifier) const {
        std::string all = log.AllText();
        for (const auto& line : traced) all += line + "\n";
        for (const auto& secret : FakeGoogleProvider::Secrets()) EXPECT_EQ(all.find(secret), std::string::npos) << secret;
        if (!verifier.empty()) {
            EXPECT_EQ(all.find(verifier), std::string::npos) << "the verifier";
        }
        EXPECT_EQ(all.find("state="), std::string::npos) << all;
    }
};

struct DesktopSignIn : ::testing::Test, SignInBed {};

TEST(Pkce, TheChallengeIsTheStandardsS256OfTheVerifierAndVerifiersAreFreshAndShort) {
    // RFC 7636, appendix B.
    EXPECT_EQ(Pkce::ChallengeS256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const std::string a = Pkce::RandomText(), b = Pkce::RandomText();
    EXPECT_EQ(a.size(), 43u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
}

TEST_F(DesktopSignIn, TheBrowserSignsInThroughTheLoopbackAndTheCodeIsExchangedWithTheVerifier) {
    Start();
    const uint16_t port = client->loopbackPort();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(RunUntilEnded()) << Wire();

    // The address the browser was handed.
    ASSERT_EQ(browser->visits().size(), 1u);
    const BrowserPlayer::Visit visit = browser->visits()[0];
    EXPECT_EQ(visit.url.substr(0, visit.url.find('?')), provider.Settings().googleAuthUrl);
    const NameValueList asked = QueryOf(visit.url);
    EXPECT_EQ(Field(asked, "client_id"), "client-id.example");
    EXPECT_EQ(Field(asked, "redirect_uri"), "http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(Field(asked, "response_type"), "code");
    EXPECT_EQ(Field(asked, "scope"), "openid email profile");
    EXPECT_EQ(Field(asked, "code_challenge_method"), "S256");
    EXPECT_EQ(Field(asked, "state").size(), 43u);
    // The loopback answered the browser with the page that sends the player back.
    EXPECT_EQ(visit.pageStatus, 200);
    EXPECT_NE(visit.page.find(LoopbackRedirect::kReceivedText), std::string::npos) << visit.page;

    // The code exchange: the code, the same redirect and the verifier whose
    // S256 the authorization address carried.
    const auto requests = provider.server.Requests();
    ASSERT_EQ(Wire(), "GET /o/oauth2/v2/auth\nPOST /token\n");
    const NameValueList exchange = Url::ParseQuery(requests[1].body);
    EXPECT_EQ(Field(exchange, "grant_type"), "authorization_code");
    EXPECT_EQ(Field(exchange, "code"), FakeGoogleProvider::kCode);
    EXPECT_EQ(Field(exchange, "client_id"), "client-id.example");
    EXPECT_EQ(Field(exchange, "redirect_uri"), Field(asked, "redirect_uri"));
    const std::string verifier = Field(exchange, "code_verifier");
    EXPECT_EQ(verifier.size(), 43u);
    EXPECT_EQ(Pkce::ChallengeS256(verifier), Field(asked, "code_challenge"));
    EXPECT_EQ(Url::Find(exchange, "client_secret"), nullptr) << "sent only when set";

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, SignInOutcome::Completed);
    EXPECT_EQ(results[0].user.idToken, FakeGoogleProvider::GoogleIdToken());
    EXPECT_EQ(results[0].user.email, FakeGoogleProvider::kEmail);
    EXPECT_EQ(results[0].user.userId, FakeGoogleProvider::kSubject);
    EXPECT_FALSE(client->signingIn());
    EXPECT_FALSE(PortOpen(port)) << "the loopback listens for the one answer only";

    // The browser's address reaches --trace without its query.
    EXPECT_EQ(traced, std::vector<std::string>{"trace url " + provider.Settings().googleAuthUrl});
    ExpectNothingSecretLogged(verifier);

    // The silent sign-in hands back the account of this run, until sign-out.
    client->SignInSilently([this](const GoogleSignInResult& r) { results.push_back(r); });
    driver.Frames(2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, SignInOutcome::Completed);
    EXPECT_EQ(results[1].user.idToken, FakeGoogleProvider::GoogleIdToken());
    client->SignOut();
    client->SignInSilently([this](const GoogleSignInResult& r) { results.push_back(r); });
    driver.Frames(2);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].outcome, SignInOutcome::Failed);
    EXPECT_EQ(provider.server.RequestCount(), 2u) << "no browser, no request";
}

TEST_F(DesktopSignIn, ASecretOfTheClientGoesWithTheExchangeWhenSet) {
    SignInSettings settings = provider.Settings();
    settings.googleClientSecret = "client-secret-0b1e";
    client = PlatformServices::Get().SetGoogleSignIn(std::make_unique<DesktopGoogleSignInClient>(settings));
    auto configuration = std::make_shared<GoogleSignInConfiguration>();
    configuration->webClientId = "client-id.example";
    client->SetConfiguration(configuration);
    driver.Frames(1);
    Start();
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_EQ(provider.server.Requests().size(), 2u);
    EXPECT_EQ(Field(Url::ParseQuery(provider.server.Requests()[1].body), "client_secret"), "client-secret-0b1e");
    EXPECT_FALSE(log.Contains("client-secret-0b1e"));
}

TEST_F(DesktopSignIn, AWrongStateIsRefusedAndTheSignInWaitsOnUntilItsTimeOut) {
    provider.SetConsent(Consent::WrongState);
    Start();
    const uint16_t port = client->loopbackPort();
    ASSERT_TRUE(RunUntilBrowserDone());
    const auto visit = browser->visits()[0];
    EXPECT_EQ(visit.pageStatus, 400);
    EXPECT_NE(visit.page.find(LoopbackRedirect::kRefusedText), std::string::npos);
    driver.Frames(3);
    EXPECT_TRUE(results.empty()) << "a stray answer ends nothing";
    EXPECT_TRUE(client->signingIn());
    EXPECT_EQ(Wire(), "GET /o/oauth2/v2/auth\n") << "no code exchange";
    // A tab left open (or closed: the game cannot tell) ends at the time-out.
    driver.Advance(DesktopGoogleSignInClient::kAnswerSeconds - 1);
    EXPECT_TRUE(results.empty());
    driver.Advance(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, SignInOutcome::Failed);
    ASSERT_EQ(results[0].failures.size(), 1u);
    EXPECT_EQ(results[0].failures[0].status, GoogleSignInStatus::Timeout);
    EXPECT_FALSE(PortOpen(port));
}

TEST(DesktopSignInEnds, EachOtherEndGivesItsOutcome) {
    struct Case {
        const char* name;
        Consent consent;
        std::function<void(SignInBed&)> setUp;  // before the sign-in starts
        SignInOutcome outcome;
        GoogleSignInStatus status;  // when failed
        std::string wire;
    };
    const std::string askOnly = "GET /o/oauth2/v2/auth\n";
    const std::string exchanged = askOnly + "POST /token\n";
    const Case cases[] = {
        {"the player refuses on the provider's page", Consent::Refuse, nullptr, SignInOutcome::Cancelled, {}, askOnly},
        {"the provider refuses the client", Consent::SetupError, nullptr, SignInOutcome::Failed,
         GoogleSignInStatus::DeveloperError, askOnly},
        {"the token address refuses the code", Consent::Grant,
         [](SignInBed& t) {
             t.provider.server.Route("POST", FakeGoogleProvider::kTokenPath,
                                     test::FakeReply::Json(400, R"({"error":"invalid_grant"})"));
         },
         SignInOutcome::Failed, GoogleSignInStatus::InternalError, exchanged},
        {"the token address is out of reach", Consent::Grant,
         [](SignInBed& t) {
             t.provider.server.Route("POST", FakeGoogleProvider::kTokenPath, test::FakeReply::Dropped());
         },
         SignInOutcome::Failed, GoogleSignInStatus::NetworkError, exchanged},
        {"no browser opens", Consent::Grant, [](SignInBed& t) { t.browser->failToOpen = true; },
         SignInOutcome::Failed, GoogleSignInStatus::ApiNotConnected, ""},
        {"no client id is set", Consent::Grant, [](SignInBed& t) { t.client->configuration()->webClientId.clear(); },
         SignInOutcome::Failed, GoogleSignInStatus::DeveloperError, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignInBed t;
        t.provider.SetConsent(c.consent);
        if (c.setUp) c.setUp(t);
        t.Start();
        ASSERT_TRUE(t.RunUntilEnded());
        ASSERT_EQ(t.results.size(), 1u);
        EXPECT_EQ(t.results[0].outcome, c.outcome);
        if (c.outcome == SignInOutcome::Failed) {
            ASSERT_EQ(t.results[0].failures.size(), 1u);
            EXPECT_EQ(t.results[0].failures[0].status, c.status) << t.results[0].failures[0].message;
        }
        EXPECT_EQ(t.Wire(), c.wire);
        EXPECT_FALSE(t.client->signingIn());
        if (c.consent == Consent::Refuse) {
            EXPECT_NE(t.browser->visits()[0].page.find(LoopbackRedirect::kCancelledText), std::string::npos);
        }
        t.ExpectNothingSecretLogged("");
    }
}

TEST_F(DesktopSignIn, ThePlayersCancelEndsTheWaitAndANewSignInTakesOverFromAnOldOne) {
    provider.SetConsent(Consent::Stall);
    Start();
    const uint16_t first = client->loopbackPort();
    ASSERT_TRUE(RunUntilBrowserDone());
    Start();  // the player starts again: the first one ends cancelled
    driver.Frames(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, SignInOutcome::Cancelled);
    EXPECT_FALSE(PortOpen(first));
    EXPECT_TRUE(client->signingIn());

    const uint16_t second = client->loopbackPort();
    client->CancelSignIn();
    EXPECT_FALSE(client->signingIn());
    EXPECT_FALSE(PortOpen(second));
    EXPECT_EQ(results.size(), 1u) << "never inside the call";
    driver.Frames(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].outcome, SignInOutcome::Cancelled);
    client->CancelSignIn();  // none waits: nothing
    driver.Frames(2);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(DesktopSignIn, TheLoopbackServesOnlyItsOneAnswerAndSurvivesJunk) {
    provider.SetConsent(Consent::Stall);
    Start();
    const std::string base = "http://127.0.0.1:" + std::to_string(client->loopbackPort());
    // Run from another thread, as the browser would, while the frames serve them.
    std::vector<long> got;  // read once the thread has ended
    std::atomic<bool> finished{false};
    std::thread probes([&] {
        for (const std::string path : {"/favicon.ico", "/?code=x", "/?code=x&state=", "/other?state=x"})
            got.push_back(BrowserPlayer::Get(base + path, nullptr));
        // A connection that sends a few bytes and goes away.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(std::stoi(base.substr(base.rfind(':') + 1))));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) (void)!::write(fd, "GET /", 5);
        ::close(fd);
        got.push_back(-1);
        finished = true;
    });
    test::RunUntilInRealTime(driver, [&] { return finished.load(); });
    probes.join();
    EXPECT_EQ(got, (std::vector<long>{404, 400, 400, 404, -1}));
    driver.Frames(2);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(client->signingIn());
}

}  // namespace
