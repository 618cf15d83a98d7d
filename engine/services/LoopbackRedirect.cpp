#include "engine/services/LoopbackRedirect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gw {
namespace {

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        default: return "Error";
    }
}

}  // namespace

LoopbackRedirect::LoopbackRedirect(std::string state) : state_(std::move(state)) {}

LoopbackRedirect::~LoopbackRedirect() {
    for (auto& c : connections_) ::close(c.fd);
    if (listener_ >= 0) ::close(listener_);
}

bool LoopbackRedirect::Listen() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        error_ = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error_ = std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno);
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    return true;
}

std::string LoopbackRedirect::redirectUri() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::optional<NameValueList> LoopbackRedirect::Poll(double now) {
    if (listener_ < 0) return std::nullopt;
    Accept(now);
    std::optional<NameValueList> answer;
    for (auto it = connections_.begin(); it != connections_.end();) {
        auto got = Serve(*it);
        if (got && !answer) answer = std::move(got);
        const bool done = (it->answered && !Flush(*it)) || it->fd < 0 || now >= it->deadline;
        if (done) {
            if (it->fd >= 0) ::close(it->fd);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
    return answer;
}

void LoopbackRedirect::Accept(double now) {
    while (connections_.size() < kMaxConnections) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // nothing waiting (or a passing error: tried again next frame)
        connections_.push_back({fd, now + kRequestSeconds, {}, {}, false});
    }
}

std::optional<NameValueList> LoopbackRedirect::Serve(Connection& c) {
    if (c.answered || c.fd < 0) return std::nullopt;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.in.append(buffer, static_cast<size_t>(n));
            if (c.in.size() > kMaxRequestBytes) break;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        // Closed (or broken) before a whole request: nothing to answer.
        if (c.in.find("\r\n\r\n") == std::string::npos) {
            ::close(c.fd);
            c.fd = -1;
            return std::nullopt;
        }
        break;
    }
    if (c.in.find("\r\n\r\n") == std::string::npos) {
        if (c.in.size() > kMaxRequestBytes) Reply(c, 400, kRefusedText);
        return std::nullopt;
    }
    return Answer(c);
}

std::optional<NameValueList> LoopbackRedirect::Answer(Connection& c) {
    // "GET /?state=...&code=... HTTP/1.1"
    const std::string line = c.in.substr(0, c.in.find("\r\n"));
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (second == std::string::npos) {
        Reply(c, 400, kRefusedText);
        return std::nullopt;
    }
    const std::string method = line.substr(0, first);
    const std::string target = line.substr(first + 1, second - first - 1);
    const size_t mark = target.find('?');
    const std::string path = target.substr(0, mark);
    if (path != "/") {
        Reply(c, 404, "Not found.");
        return std::nullopt;
    }
    if (method != "GET") {
        Reply(c, 405, kRefusedText);
        return std::nullopt;
    }
    NameValueList query = mark == std::string::npos ? NameValueList{} : Url::ParseQuery(target.substr(mark + 1));
    const std::string* state = Url::Find(query, "state");
    if (!state || *state != state_) {
        Reply(c, 400, kRefusedText);
        return std::nullopt;
    }
    const std::string* error = Url::Find(query, "error");
    if (error)
        Reply(c, 200, *error == "access_denied" ? kCancelledText : kFailedText);
    else
        Reply(c, 200, Url::Find(query, "code") ? kReceivedText : kFailedText);
    return query;
}

void LoopbackRedirect::Reply(Connection& c, int status, const std::string& text) {
    const std::string page = "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Gushwell</title></head>"
                             "<body style=\"font-family:sans-serif;margin:3em\"><h1>Gushwell</h1><p>" +
                             text + "</p></body></html>\n";
    // No store and no referrer: the address bar holds the code.
    c.out = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
            "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(page.size()) +
            "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n" + page;
    c.answered = true;
}

bool LoopbackRedirect::Flush(Connection& c) {
    while (c.fd >= 0 && !c.out.empty()) {
        const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
    return false;
}

}  // namespace gw
