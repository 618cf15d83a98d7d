#include "tests/support/SessionBus.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace gw::test {

SessionBus::SessionBus() {
    char pattern[] = "/tmp/gw-bus-XXXXXX";
    if (!::mkdtemp(pattern)) {
        error_ = "no folder for the bus";
        return;
    }
    dir_ = pattern;
    std::ofstream(dir_ + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << dir_
        << "/bus</listen><auth>EXTERNAL</auth>"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = "no pipe";
        return;
    }
    const std::string config = "--config-file=" + dir_ + "/bus.conf";
    const std::string print = "--print-address=" + std::to_string(fds[1]);
    const char* argv[] = {"dbus-daemon", config.c_str(), "--nofork", "--nopidfile", print.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its own complaints (fd limits)
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int rc = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        pid_ = 0;
        ::close(fds[0]);
        error_ = "dbus-daemon did not start (scripts/setup.sh installs it)";
        return;
    }
    // The daemon writes its address once it accepts clients.
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        address_.push_back(c);
    }
    ::close(fds[0]);
    if (address_.empty()) {
        error_ = "dbus-daemon gave no address";
        return;
    }
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) oldAddress_ = old, hadAddress_ = true;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

SessionBus::~SessionBus() {
    if (hadAddress_)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

NotificationServer::NotificationServer(const std::string& busAddress) {
    DBusError error;
    dbus_error_init(&error);
    bus_ = dbus_connection_open_private(busAddress.c_str(), &error);
    if (bus_ && dbus_bus_register(bus_, &error) &&
        dbus_bus_request_name(bus_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        dbus_connection_set_exit_on_disconnect(bus_, FALSE);
        thread_ = std::thread([this] { Serve(); });
        return;
    }
    error_ = error.message ? error.message : "the notification name was not granted";
    dbus_error_free(&error);
}

NotificationServer::~NotificationServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (bus_) {
        dbus_connection_close(bus_);
        dbus_connection_unref(bus_);
    }
}

void NotificationServer::Serve() {
    uint32_t nextId = 41;
    while (!stop_ && dbus_connection_read_write(bus_, 20)) {
        while (DBusMessage* message = dbus_connection_pop_message(bus_)) {
            DBusMessage* reply = nullptr;
            if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) {
                Notification n;
                DBusMessageIter args;
                dbus_message_iter_init(message, &args);
                const char* text = nullptr;
                dbus_message_iter_get_basic(&args, &text);  // app name
                n.app = text;
                dbus_message_iter_next(&args);               // replaces id
                dbus_message_iter_next(&args);               // icon
                dbus_message_iter_next(&args);
                dbus_message_iter_get_basic(&args, &text);
                n.summary = text;
                dbus_message_iter_next(&args);
                dbus_message_iter_get_basic(&args, &text);
                n.body = text;
                dbus_message_iter_next(&args);  // actions
                dbus_message_iter_next(&args);  // hints
                DBusMessageIter hints;
                dbus_message_iter_recurse(&args, &hints);
                while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
                    DBusMessageIter entry, value;
                    dbus_message_iter_recurse(&hints, &entry);
                    const char* key = nullptr;
                    dbus_message_iter_get_basic(&entry, &key);
                    dbus_message_iter_next(&entry);
                    dbus_message_iter_recurse(&entry, &value);
                    if (std::string(key) == "urgency" && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_BYTE) {
                        unsigned char level = 0;
                        dbus_message_iter_get_basic(&value, &level);
                        n.urgency = level;
                    }
                    dbus_message_iter_next(&hints);
                }
                n.id = nextId++;
                reply = dbus_message_new_method_return(message);
                const dbus_uint32_t id = n.id;
                dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                std::lock_guard lock(mutex_);
                notifications_.push_back(std::move(n));
            } else if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "CloseNotification")) {
                dbus_uint32_t id = 0;
                dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                std::lock_guard lock(mutex_);
                closed_.push_back(id);
            }
            if (reply) {
                dbus_connection_send(bus_, reply, nullptr);
                dbus_message_unref(reply);
            }
            dbus_message_unref(message);
        }
    }
}

std::vector<NotificationServer::Notification> NotificationServer::notifications() const {
    std::lock_guard lock(mutex_);
    return notifications_;
}

std::vector<uint32_t> NotificationServer::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace gw::test
