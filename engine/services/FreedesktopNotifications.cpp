#include "engine/services/FreedesktopNotifications.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace gw {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// How long the service may take to answer before the call counts as lost.
constexpr int kReplyTimeoutMs = 10000;

// The session bus's address: the variable the desktop sets, else the
// per-user bus of the system's session manager. Never libdbus's own
// fallback, which would start a bus daemon of its own.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string path = std::string(runtime) + "/bus";
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return "unix:path=" + path;
    }
    return {};
}

// libdbus takes only valid UTF-8 (anything else aborts the process).
std::string Utf8(const std::string& text) {
    if (dbus_validate_utf8(text.c_str(), nullptr)) return text;
    std::string safe = text;
    for (char& c : safe)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return safe;
}

void AppendString(DBusMessageIter* iter, const std::string& text) {
    const std::string safe = Utf8(text);
    const char* value = safe.c_str();
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
}

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(std::string appName) : appName_(std::move(appName)) {}

FreedesktopNotifications::~FreedesktopNotifications() { Disconnect(); }

void FreedesktopNotifications::Unavailable(const std::string& why, bool forGood) {
    if (forGood) unavailable_ = true;
    if (warned_) return;
    warned_ = true;
    Log::Warning("no desktop notifications: " + why);
}

bool FreedesktopNotifications::Connect() {
    if (bus_) {
        if (dbus_connection_get_is_connected(bus_)) return true;
        Disconnect();
    }
    if (unavailable_) return false;
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        Unavailable("there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)", true);
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    bus_ = dbus_connection_open_private(address.c_str(), &error);
    if (bus_ && !dbus_bus_register(bus_, &error)) {
        dbus_connection_close(bus_);
        dbus_connection_unref(bus_);
        bus_ = nullptr;
    }
    if (!bus_) {
        Unavailable(std::string("the session bus cannot be reached (") + (error.message ? error.message : "") + ")",
                    true);
        dbus_error_free(&error);
        return false;
    }
    // A bus that goes away ends the notifications, not the game.
    dbus_connection_set_exit_on_disconnect(bus_, FALSE);
    return true;
}

void FreedesktopNotifications::Disconnect() {
    for (auto& [handle, sent] : sent_)
        if (sent.call) {
            dbus_pending_call_cancel(sent.call);
            dbus_pending_call_unref(sent.call);
        }
    sent_.clear();
    if (!bus_) return;
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
    bus_ = nullptr;
}

int FreedesktopNotifications::Show(const std::string& summary, const std::string& body, Urgency urgency) {
    if (!Connect()) return 0;
    DBusMessage* message = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    if (!message) return 0;
    DBusMessageIter args;
    dbus_message_iter_init_append(message, &args);
    AppendString(&args, appName_);
    const dbus_uint32_t replaces = 0;
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    AppendString(&args, "");  // no icon
    AppendString(&args, summary);
    AppendString(&args, body);
    DBusMessageIter actions;
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
    dbus_message_iter_close_container(&args, &actions);
    DBusMessageIter hints, entry, variant;
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    AppendString(&entry, "urgency");
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_BYTE_AS_STRING, &variant);
    const unsigned char level = static_cast<unsigned char>(urgency);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BYTE, &level);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&hints, &entry);
    dbus_message_iter_close_container(&args, &hints);
    const dbus_int32_t expire = -1;  // the service's own default
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

    DBusPendingCall* call = nullptr;
    const bool sent = dbus_connection_send_with_reply(bus_, message, &call, kReplyTimeoutMs) && call;
    dbus_message_unref(message);
    if (!sent) {
        Unavailable("the session bus is gone", false);
        return 0;
    }
    dbus_connection_flush(bus_);
    const int handle = nextHandle_++;
    sent_[handle].call = call;
    return handle;
}

void FreedesktopNotifications::SendClose(uint32_t id) {
    if (!bus_ || id == 0) return;
    DBusMessage* message = dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
    if (!message) return;
    const dbus_uint32_t value = id;
    dbus_message_append_args(message, DBUS_TYPE_UINT32, &value, DBUS_TYPE_INVALID);
    dbus_message_set_no_reply(message, TRUE);
    dbus_connection_send(bus_, message, nullptr);
    dbus_message_unref(message);
    dbus_connection_flush(bus_);
}

void FreedesktopNotifications::Close(int handle) {
    const auto it = sent_.find(handle);
    if (it == sent_.end()) return;
    if (it->second.call) {
        it->second.closeWanted = true;  // closed once its id comes back
        return;
    }
    SendClose(it->second.id);
    sent_.erase(it);
}

void FreedesktopNotifications::Poll() {
    if (!bus_) return;
    // Non-blocking: reads what has arrived, then hands it to the pending calls.
    dbus_connection_read_write(bus_, 0);
    while (dbus_connection_dispatch(bus_) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    for (auto it = sent_.begin(); it != sent_.end();) {
        Sent& sent = it->second;
        if (!sent.call || !dbus_pending_call_get_completed(sent.call)) {
            ++it;
            continue;
        }
        DBusMessage* reply = dbus_pending_call_steal_reply(sent.call);
        dbus_pending_call_unref(sent.call);
        sent.call = nullptr;
        DBusError error;
        dbus_error_init(&error);
        dbus_uint32_t id = 0;
        if (!reply || dbus_set_error_from_message(&error, reply) ||
            !dbus_message_get_args(reply, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
            // No notification service on the bus (or it failed): one line, and on.
            Unavailable(std::string("the notification service did not answer (") +
                            (error.name ? error.name : "no reply") + ")",
                        false);
            dbus_error_free(&error);
            if (reply) dbus_message_unref(reply);
            it = sent_.erase(it);
            continue;
        }
        dbus_message_unref(reply);
        sent.id = id;
        if (sent.closeWanted) {
            SendClose(id);
            it = sent_.erase(it);
        } else {
            ++it;
        }
    }
    if (!dbus_connection_get_is_connected(bus_)) Disconnect();
}

}  // namespace gw
