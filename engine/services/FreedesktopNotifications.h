#pragma once
// A small client of the desktop's notification service: the freedesktop
// notification interface (org.freedesktop.Notifications) on the session bus,
// through libdbus. Calls never wait for the service: a notification goes out
// at once and its id comes back in a later Poll, so a frame never blocks on
// the bus. The bus is reached on first use; without one (no session bus, no
// notification service) one line says so and every call does nothing.
#include <cstdint>
#include <map>
#include <string>

struct DBusConnection;
struct DBusPendingCall;

namespace gw {

class FreedesktopNotifications {
public:
    enum class Urgency : uint8_t { Low = 0, Normal = 1, Critical = 2 };

    explicit FreedesktopNotifications(std::string appName = "Gushwell");
    ~FreedesktopNotifications();
    FreedesktopNotifications(const FreedesktopNotifications&) = delete;
    FreedesktopNotifications& operator=(const FreedesktopNotifications&) = delete;

    // Shows a notification; returns our handle for it (0 when it cannot be sent).
    int Show(const std::string& summary, const std::string& body, Urgency urgency = Urgency::Normal);
    // Takes a shown notification off the screen (sent once its id is known).
    void Close(int handle);
    // Reads the service's answers; called once a frame.
    void Poll();

    // Connected, or not tried yet.
    bool available() const { return !unavailable_; }

private:
    struct Sent {
        DBusPendingCall* call = nullptr;  // until the service's id arrives
        uint32_t id = 0;
        bool closeWanted = false;
    };

    bool Connect();
    void Disconnect();
    void SendClose(uint32_t id);
    // One line for the run: what keeps notifications from showing.
    void Unavailable(const std::string& why, bool forGood);

    std::string appName_;
    DBusConnection* bus_ = nullptr;
    bool unavailable_ = false;
    bool warned_ = false;
    int nextHandle_ = 1;
    std::map<int, Sent> sent_;
};

}  // namespace gw
