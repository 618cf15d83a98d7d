#pragma once
// One call of the game API as the request frame runs it: what to send, which
// optional statuses it handles, and what its answer does. A call is a value,
// so the frame can send it again after a token refresh.
#include <functional>
#include <string>
#include <string_view>

#include "engine/net/HttpExchange.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/JsonNode.h"
#include "engine/net/Url.h"

namespace gushwell {

// The request header sets; each is sent in its own fixed order.
enum class HeaderSet {
    Session,    // Authorization, app version, device id, platform, type, access token, refresh token
    TokenCall,  // ... type, device name, the stored refresh token; no access token
    SignIn,     // ... type, device name
    Anonymous,  // Authorization, app version, device id, platform, type
    SignUp,     // Authorization, app version, device id, platform
    Minimal,    // Authorization, app version, platform
};

// What an answer is, by the frame's tests in their order.
enum class ApiOutcome {
    TransportFailed,  // no HTTP status: the network panel
    ForceUpdate,      // 426
    Maintenance,      // 503
    ServerProblem,    // 502
    AccountCollide,   // 440, only where the call handles it
    Unauthorized,     // 401, only where the call handles it
    Reply,            // anything else: read as JSON
};

// Which reply bodies the log gets (step 7's replies, and a 401's body).
enum class ReplyLog {
    All,
    // Only replies with an HTTP error status: a success carries a token.
    Failures,
    // None: every reply of the call carries a token or a key.
    None,
};

// What the call does with the loading panel when it ends.
enum class LoadingPanelAtEnd {
    Hidden,
    // Left up for a call that chains into another request or a delayed step
    // (still hidden if the task is destroyed before it ends).
    LeftUp,
    // Left up after a success, whose effect starts the next request of a
    // chain through its front (which shows the panel again); hidden after
    // any other answer, which ends the chain.
    PassedOnBySuccess,
    // Neither claimed nor hidden: a call whose front never shows it and that
    // must not take it down under another call (the start-up check).
    Untouched,
};

// One call, described in one expression, its effects set on it after:
//
//   ApiCall call = ApiCall::Post("users/update-username", {{"username", name}}).Handles440().Handles401();
//   call.onSuccess = [this, name](const gw::JsonNode&) { username = name; };
//   co_await Request(std::move(call));
struct ApiCall {
    using ReplyHandler = std::function<void(const gw::JsonNode& reply)>;

    gw::HttpMethod method = gw::HttpMethod::Get;
    // Relative to the API host, query included; values inserted into it are
    // already escaped with gw::Url::EscapeValue.
    std::string path;
    // POST only, in order; no fields post an empty form.
    gw::NameValueList form;
    HeaderSet headers = HeaderSet::Session;
    bool handles440 = false;
    bool handles401 = false;
    ReplyLog log = ReplyLog::All;
    // The bodies of 426, 503 and 502 are logged too (the start-up check).
    bool logsPanelReplies = false;
    // A connection error plays the error clip before the network panel plays
    // it again (the sign-in calls, the Google binding, the banners).
    bool errorClipFirst = false;
    LoadingPanelAtEnd loadingPanel = LoadingPanelAtEnd::Hidden;

    // HTTP success with a JSON object: the whole reply (envelope included).
    ReplyHandler onSuccess;
    // Any other answer that is read: the reply, or an empty object when the
    // body was no JSON object. Unset: the reply's "message" in the information panel.
    ReplyHandler onFailure;
    // After the panel of a panel outcome (connection error, 426, 503, 502, a
    // handled 440), before the tail.
    std::function<void(ApiOutcome outcome)> onPanel;
    // After the tail of every attempt that was answered (the 401 that went to
    // a refresh excepted).
    std::function<void()> onEnd;
    // When a 401's refresh failed: the call is dropped, with no repeat and no tail.
    std::function<void()> onDropped;

    static ApiCall Get(std::string path);
    static ApiCall Post(std::string path, gw::NameValueList form = {});
    ApiCall& Headers(HeaderSet set);
    ApiCall& Handles440();
    ApiCall& Handles401();
    ApiCall& Logs(ReplyLog which);
    ApiCall& LogsPanelReplies();
    ApiCall& ErrorClipFirst();
    ApiCall& KeepsLoadingPanelUp();
    ApiCall& PassesLoadingPanelOnSuccess();
    ApiCall& LeavesLoadingPanelAlone();

    // The frame's status tests in order. A 440 or 401 that the call does not
    // handle is an ordinary reply.
    static ApiOutcome Classify(const gw::HttpResult& result, bool handles440, bool handles401);

    // A reply body as the log gets it: wherever they stand, the values of
    // keys whose name holds "token", "password", "secret" or "totp", or is
    // "email", "key" or "image" (in any letter case), replaced by "(hidden)",
    // and control characters escaped.
    static std::string LoggedBody(std::string_view body);
};

}  // namespace gushwell
