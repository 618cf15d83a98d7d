/*
 * Lets a script play the part of the outside services: it sets the answers to sign-in, token and
 * permission requests, delivers push tokens and messages, and prints what the services have
 * recorded. A handler finds its scripted service through the engine's PlatformServices, checks the
 * words, and only then queues or delivers, so a refused line leaves the service as it was. No
 * handler here runs a frame; a script follows with `wait` or `frames` to give the game time to
 * react.
 */
#include "engine/host/ServiceScriptCommands.h"

#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/root/Engine.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ScriptedAndroidBridge.h"
#include "engine/services/ScriptedFirebaseAuth.h"
#include "engine/services/ScriptedGoogleSignInClient.h"
#include "engine/services/ScriptedNotificationService.h"
#include "engine/services/ScriptedPushMessaging.h"
#include "engine/services/ScriptedShareSheet.h"

namespace gw {
namespace {

// A script can name only the statuses listed here, and the error for an unknown one lists them in
// this order. A new status has to be added by hand.
constexpr GoogleSignInStatus kStatuses[] = {
    GoogleSignInStatus::SuccessCached,  GoogleSignInStatus::Success,      GoogleSignInStatus::ApiNotConnected,
    GoogleSignInStatus::Canceled,       GoogleSignInStatus::Interrupted,  GoogleSignInStatus::InvalidAccount,
    GoogleSignInStatus::Timeout,        GoogleSignInStatus::DeveloperError, GoogleSignInStatus::InternalError,
    GoogleSignInStatus::NetworkError,   GoogleSignInStatus::Error,
};

// Compares with the text of GoogleSignInStatusName, the same source StatusNames uses, so the
// accepted spellings and those shown in the error agree. The match is exact, and `out` is left
// alone when nothing matches.
bool StatusNamed(const std::string& name, GoogleSignInStatus& out) {
    for (auto status : kStatuses)
        if (name == GoogleSignInStatusName(status)) {
            out = status;
            return true;
        }
    return false;
}

std::string StatusNames() {
    std::string names;
    // The separator goes before each name but the first, so none is left hanging at the end.
    for (auto status : kStatuses) names += (names.empty() ? "" : ", ") + std::string(GoogleSignInStatusName(status));
    return names;
}

// The words from `first` on, joined by blanks.
std::string Join(const std::vector<std::string>& words, size_t first) {
    // Rebuilds a text from words already split, so a run of unquoted blanks becomes one: `failed
    // no   network` joined from the word after `failed` gives `no network`.
    std::string text;
    for (size_t i = first; i < words.size(); ++i) text += (i == first ? "" : " ") + words[i];
    return text;
}

// Gives null in two cases: the engine has no PlatformServices, or `pick` finds a service of
// another type in the slot. Callers answer both with NotScripted, so they need only one test.
template <class T>
T* Scripted(Engine& engine, T* (*pick)(PlatformServices&)) {
    auto* services = engine.GetSystem<PlatformServices>();
    return services ? pick(*services) : nullptr;
}

// Casting the address rather than the reference makes a service of another type come back as null
// instead of throwing. The pickers below rely on the same thing.
ScriptedGoogleSignInClient* Google(PlatformServices& s) {
    return dynamic_cast<ScriptedGoogleSignInClient*>(&s.googleSignIn());
}
ScriptedFirebaseAuth* Firebase(PlatformServices& s) { return dynamic_cast<ScriptedFirebaseAuth*>(&s.firebaseAuth()); }
ScriptedPushMessaging* Push(PlatformServices& s) { return dynamic_cast<ScriptedPushMessaging*>(&s.pushMessaging()); }
ScriptedAndroidBridge* Android(PlatformServices& s) {
    return dynamic_cast<ScriptedAndroidBridge*>(&s.androidBridge());
}
ScriptedNotificationService* Notifications(PlatformServices& s) {
    return dynamic_cast<ScriptedNotificationService*>(&s.notifications());
}
ScriptedShareSheet* Shares(PlatformServices& s) { return dynamic_cast<ScriptedShareSheet*>(&s.shareSheet()); }

std::string NotScripted(const std::string& command) {
    return command + ": the scripted services are not in use (run with --scripted-services)";
}

// An outcome word of a Firebase command: success with its value, or cancelled / failed with a text.
template <class T>
std::string FirebaseOutcome(const ScriptLine& l, const std::string& usage, ScriptedOutcome<T>& out,
                            T (*value)(const std::vector<std::string>& words)) {
    // `value` is called only once there are three words, so it may read words[2] without a test of
    // its own. Extra words after a success are not refused here, because the limit differs by
    // command; the callers check it.
    if (l.words.size() < 2) return "usage: " + usage;
    const std::string& kind = l.words[1];
    if (kind == "success") {
        if (l.words.size() < 3) return "usage: " + usage;
        out = ScriptedOutcome<T>::Succeeded(value(l.words));
    } else if (kind == "cancelled" && l.words.size() == 2) {
        out = ScriptedOutcome<T>::Cancelled();
    } else if (kind == "failed") {
        // The text may be several unquoted words. `out` must be set even when there is none, so a
        // fixed text stands in.
        out = ScriptedOutcome<T>::Faulted(l.words.size() > 2 ? Join(l.words, 2) : "scripted failure");
    } else {
        return "usage: " + usage;
    }
    return {};
}

// The dash for no calls keeps the field from being blank, so the printed line has the same number
// of words either way.
std::string Calls(const ScriptedGoogleSignInClient& google) {
    std::string names;
    for (const auto& call : google.calls()) names += (names.empty() ? "" : ",") + call.name;
    return names.empty() ? "-" : names;
}

}  // namespace

// The handlers hold the runner by reference and look the engine and service up again on each call,
// so a service replaced between two lines is picked up.
void InstallServiceScriptCommands(ScriptRunner& runner) {
    runner.AddCommand("google-signin", [&runner](const ScriptLine& l) -> std::string {
        static const std::string usage =
            "google-signin success EMAIL IDTOKEN | google-signin cancelled | google-signin failed STATUS...";
        auto* google = Scripted(runner.host().engine(), &Google);
        if (!google) return NotScripted("google-signin");
        const std::string kind = l.words.size() > 1 ? l.words[1] : "";
        if (kind == "success" && l.words.size() == 4) {
            GoogleSignInUser user;
            user.email = l.words[2];
            // The email serves as the user id too, so signing in twice with one email gives the
            // same user and a different email another one.
            user.userId = l.words[2];
            user.idToken = l.words[3];
            google->QueueResult(GoogleSignInResult::Completed(std::move(user)));
        } else if (kind == "cancelled" && l.words.size() == 2) {
            google->QueueResult(GoogleSignInResult::Cancelled());
        } else if (kind == "failed" && l.words.size() >= 3) {
            std::vector<GoogleSignInFailure> failures;
            for (size_t i = 2; i < l.words.size(); ++i) {
                GoogleSignInStatus status{};
                // One unknown word ends the command before anything is queued, even if the words
                // before it were good.
                if (!StatusNamed(l.words[i], status))
                    return "google-signin: unknown status '" + l.words[i] + "' (one of " + StatusNames() + ")";
                failures.push_back({status, "scripted failure"});
            }
            // All the statuses go into a single result, in the order written: two status words
            // make one failed sign-in with two failures, not two sign-ins.
            google->QueueResult(GoogleSignInResult::Failed(std::move(failures)));
        } else {
            return "usage: " + usage;
        }
        return {};
    });
    runner.AddCommand("firebase-signin", [&runner](const ScriptLine& l) -> std::string {
        auto* firebase = Scripted(runner.host().engine(), &Firebase);
        if (!firebase) return NotScripted("firebase-signin");
        ScriptedOutcome<FirebaseUserInfo> outcome;
        auto error = FirebaseOutcome<FirebaseUserInfo>(
            l, "firebase-signin success UID [EMAIL] | firebase-signin cancelled | firebase-signin failed [TEXT]",
            outcome, [](const std::vector<std::string>& w) {
                // Without a fourth word the email is empty; the last member keeps its default
                // value.
                return FirebaseUserInfo{w[2], w.size() > 3 ? w[3] : std::string{}, {}};
            });
        // The test for an empty error comes first because only then is words[1] known to exist.
        // The success form takes at most four words, the command included.
        if (error.empty() && l.words[1] == "success" && l.words.size() > 4) error = "usage: firebase-signin success UID [EMAIL]";
        if (!error.empty()) return error;
        firebase->QueueSignIn(std::move(outcome));
        return {};
    });
    runner.AddCommand("firebase-token", [&runner](const ScriptLine& l) -> std::string {
        auto* firebase = Scripted(runner.host().engine(), &Firebase);
        if (!firebase) return NotScripted("firebase-token");
        ScriptedOutcome<std::string> outcome;
        auto error = FirebaseOutcome<std::string>(
            l, "firebase-token success TOKEN | firebase-token cancelled | firebase-token failed [TEXT]", outcome,
            [](const std::vector<std::string>& w) { return w[2]; });
        // The same check as for firebase-signin, with a limit of three words, since a token has no
        // optional part after it.
        if (error.empty() && l.words[1] == "success" && l.words.size() > 3) error = "usage: firebase-token success TOKEN";
        if (!error.empty()) return error;
        firebase->QueueToken(std::move(outcome));
        return {};
    });
    runner.AddCommand("push-token", [&runner](const ScriptLine& l) -> std::string {
        auto* push = Scripted(runner.host().engine(), &Push);
        if (!push) return NotScripted("push-token");
        // The second test is for `push-token ""`, which splits into a real but empty word.
        if (l.words.size() != 2 || l.words[1].empty()) return "usage: push-token TOKEN";
        push->DeliverToken(l.words[1]);
        return {};
    });
    runner.AddCommand("push-message", [&runner](const ScriptLine& l) -> std::string {
        auto* push = Scripted(runner.host().engine(), &Push);
        if (!push) return NotScripted("push-message");
        // Exactly three words, so a title or body with blanks in it has to be quoted.
        if (l.words.size() != 3) return "usage: push-message TITLE BODY";
        PushMessage message;
        message.from = "scripted";
        // The id comes from the engine's frame count: at 120 it is `scripted-120`. A script can
        // thus tell which frame a message was sent in.
        message.messageId = "scripted-" + std::to_string(runner.host().engine().timeState().frameCount);
        message.notification = PushNotification{l.words[1], l.words[2]};
        push->DeliverMessage(std::move(message));
        return {};
    });
    runner.AddCommand("notification-permission", [&runner](const ScriptLine& l) -> std::string {
        auto* android = Scripted(runner.host().engine(), &Android);
        if (!android) return NotScripted("notification-permission");
        // A wrong number of words becomes an empty answer, which matches none of the names and
        // ends in the usage text.
        const std::string answer = l.words.size() == 2 ? l.words[1] : "";
        if (answer == "granted")
            android->QueueAnswer(PermissionOutcome::Granted);
        else if (answer == "denied")
            android->QueueAnswer(PermissionOutcome::Denied);
        else if (answer == "cancelled")
            android->QueueAnswer(PermissionOutcome::Cancelled);
        else
            return "usage: notification-permission granted|denied|cancelled";
        return {};
    });
    runner.AddCommand("services", [&runner](const ScriptLine& l) -> std::string {
        if (l.words.size() != 1) return "usage: services";
        auto* services = runner.host().engine().GetSystem<PlatformServices>();
        auto* google = services ? Google(*services) : nullptr;
        auto* firebase = services ? Firebase(*services) : nullptr;
        auto* android = services ? Android(*services) : nullptr;
        auto* notifications = services ? Notifications(*services) : nullptr;
        auto* shares = services ? Shares(*services) : nullptr;
        // The report needs all five services and prints nothing if one is missing. Push messaging
        // is not among them because no line below reads it.
        if (!google || !firebase || !android || !notifications || !shares) return NotScripted("services");
        auto& out = runner.out();
        // Nothing is left out when a count is zero: the report has the same six lines in the same
        // order each time, so two reports can be compared line by line.
        out << "google-signin queued " << google->queuedCount() << " waiting " << google->waitingCount() << " calls "
            << Calls(*google) << '\n';
        out << "firebase-signin queued " << firebase->queuedSignIns() << " waiting " << firebase->waitingSignIns()
            << " calls " << firebase->credentials().size() << " signouts " << firebase->signOutCount() << '\n';
        out << "firebase-token queued " << firebase->queuedTokens() << " waiting " << firebase->waitingTokens()
            << " calls " << firebase->tokenRequests().size() << '\n';
        out << "notification-permission queued " << android->queuedCount() << " waiting " << android->waitingCount()
            << " calls " << android->requests().size() << '\n';
        // This line and the next give only totals, as no script command here queues answers for
        // notifications or shares.
        out << "notifications sent " << notifications->ledger().entries().size() << '\n';
        out << "shares " << shares->requests().size() << '\n';
        return {};
    });
}

}  // namespace gw
