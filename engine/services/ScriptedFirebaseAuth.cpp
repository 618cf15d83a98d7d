#include "engine/services/ScriptedFirebaseAuth.h"

namespace gw {

struct ScriptedFirebaseAuth::State : std::enable_shared_from_this<State> {
    using SignInOp = std::shared_ptr<SignInOperation>;
    using TokenOp = std::shared_ptr<FirebaseUser::TokenOperation>;

    State()
        : signIns([this](SignInOp& op, const ScriptedOutcome<FirebaseUserInfo>& outcome) { EndSignIn(op, outcome); }),
          tokens([](TokenOp& op, const ScriptedOutcome<std::string>& outcome) {
              switch (outcome.status) {
                  case OperationStatus::Succeeded: op->Succeed(outcome.value); break;
                  case OperationStatus::Cancelled: op->Cancel(); break;
                  default: op->Fail(outcome.error); break;
              }
          }) {}

    void EndSignIn(SignInOp& op, const ScriptedOutcome<FirebaseUserInfo>& outcome);

    ScriptedReplies<SignInOp, ScriptedOutcome<FirebaseUserInfo>> signIns;
    ScriptedReplies<TokenOp, ScriptedOutcome<std::string>> tokens;
    std::vector<Credential> credentials;
    std::vector<bool> tokenRequests;
    std::shared_ptr<FirebaseUser> currentUser;
    int signOuts = 0;
};

namespace {

class ScriptedFirebaseUser : public FirebaseUser {
public:
    ScriptedFirebaseUser(FirebaseUserInfo info, std::weak_ptr<ScriptedFirebaseAuth::State> state)
        : FirebaseUser(std::move(info)), state_(std::move(state)) {}

    std::shared_ptr<const TokenOperation> TokenAsync(bool forceRefresh) override {
        auto op = std::make_shared<TokenOperation>();
        auto state = state_.lock();
        if (!state) {
            op->Fail("the authentication client that signed this user in is gone");
            return op;
        }
        state->tokenRequests.push_back(forceRefresh);
        state->tokens.Arrive(op);
        return op;
    }

private:
    std::weak_ptr<ScriptedFirebaseAuth::State> state_;
};

}  // namespace

void ScriptedFirebaseAuth::State::EndSignIn(SignInOp& op, const ScriptedOutcome<FirebaseUserInfo>& outcome) {
    switch (outcome.status) {
        case OperationStatus::Succeeded:
            currentUser = std::make_shared<ScriptedFirebaseUser>(outcome.value, weak_from_this());
            op->Succeed(currentUser);
            break;
        case OperationStatus::Cancelled: op->Cancel(); break;
        default: op->Fail(outcome.error); break;
    }
}

ScriptedFirebaseAuth::ScriptedFirebaseAuth() : state_(std::make_shared<State>()) {}
ScriptedFirebaseAuth::~ScriptedFirebaseAuth() = default;

std::shared_ptr<const FirebaseAuth::SignInOperation> ScriptedFirebaseAuth::SignInWithCredentialAsync(
    const Credential& credential) {
    state_->credentials.push_back(credential);
    auto op = std::make_shared<SignInOperation>();
    state_->signIns.Arrive(op);
    return op;
}

std::shared_ptr<FirebaseUser> ScriptedFirebaseAuth::CurrentUser() const { return state_->currentUser; }

void ScriptedFirebaseAuth::SignOut() {
    ++state_->signOuts;
    state_->currentUser.reset();
}

void ScriptedFirebaseAuth::Poll() {
    const auto state = state_;
    state->signIns.Drain();
    state->tokens.Drain();
}

void ScriptedFirebaseAuth::QueueSignIn(ScriptedOutcome<FirebaseUserInfo> outcome) {
    state_->signIns.Queue(std::move(outcome));
}
void ScriptedFirebaseAuth::QueueToken(ScriptedOutcome<std::string> outcome) { state_->tokens.Queue(std::move(outcome)); }

const std::vector<Credential>& ScriptedFirebaseAuth::credentials() const { return state_->credentials; }
const std::vector<bool>& ScriptedFirebaseAuth::tokenRequests() const { return state_->tokenRequests; }
int ScriptedFirebaseAuth::signOutCount() const { return state_->signOuts; }
size_t ScriptedFirebaseAuth::waitingSignIns() const { return state_->signIns.waitingCount(); }
size_t ScriptedFirebaseAuth::waitingTokens() const { return state_->tokens.waitingCount(); }
size_t ScriptedFirebaseAuth::queuedSignIns() const { return state_->signIns.queuedCount(); }
size_t ScriptedFirebaseAuth::queuedTokens() const { return state_->tokens.queuedCount(); }

}  // namespace gw
