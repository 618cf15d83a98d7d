#pragma once
// A session bus of the test's own (dbus-daemon, started by the test on a
// socket in a fresh folder and ended by its id with the object), and a small
// notification server on it: it owns org.freedesktop.Notifications and
// records each Notify and CloseNotification, answering on its own thread.
// While it lives, DBUS_SESSION_BUS_ADDRESS points at this bus.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DBusConnection;

namespace gw::test {

class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = 0;
    std::string dir_, address_, oldAddress_, error_;
    bool hadAddress_ = false;
};

class NotificationServer {
public:
    struct Notification {
        uint32_t id = 0;
        std::string app, summary, body;
        int urgency = -1;  // the hint, -1 when absent
    };

    explicit NotificationServer(const std::string& busAddress);
    ~NotificationServer();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::vector<Notification> notifications() const;
    std::vector<uint32_t> closed() const;

private:
    void Serve();

    DBusConnection* bus_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Notification> notifications_;
    std::vector<uint32_t> closed_;
    std::string error_;
};

}  // namespace gw::test
