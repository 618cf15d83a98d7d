#pragma once
// Automation commands that answer for the outside services, so that every
// path of a sign-in, a push message or a permission request runs on the real
// client. They need the scripted stand-ins (`--scripted-services`); each
// queues the next answer of its stand-in, which the call waiting for it (or
// the next call) gets on a later frame. No command runs a frame.
//   google-signin success EMAIL IDTOKEN   a completed Google sign-in
//   google-signin cancelled               the player closed the picker
//   google-signin failed STATUS...        failed with these status names
//                                         (ApiNotConnected, NetworkError, ...)
//   firebase-signin success UID [EMAIL]   the credential sign-in succeeds
//   firebase-signin cancelled|failed [TEXT]
//   firebase-token success TOKEN          the user's ID token
//   firebase-token cancelled|failed [TEXT]
//   push-token TOKEN                      a push registration token arrives
//   push-message TITLE BODY               a push message with a notification
//   notification-permission granted|denied|cancelled
//   services                              one line per stand-in: answers
//                                         queued, calls waiting, calls made
// Secrets given to these commands (ID tokens, push tokens) are never printed.
namespace gw {

class ScriptRunner;

void InstallServiceScriptCommands(ScriptRunner& runner);

}  // namespace gw
