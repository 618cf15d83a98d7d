#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/core/Log.h"

namespace gw {
namespace {

using Clock = std::chrono::steady_clock;

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsValidHeaderName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == ':' || c == ';') return false;
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

HttpTransportError Classify(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK: return HttpTransportError::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpTransportError::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT: return HttpTransportError::TimedOut;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE: return HttpTransportError::Dropped;
        case CURLE_WRITE_ERROR: return tooLarge ? HttpTransportError::TooLarge : HttpTransportError::Other;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpTransportError::BadRequest;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS: return HttpTransportError::Tls;
        default: return HttpTransportError::Other;
    }
}

HttpResult TransportFailure(HttpTransportError error, std::string text) {
    HttpResult result;
    result.transportError = error;
    result.errorText = std::move(text);
    return result;
}

}  // namespace

// One transfer's state lives with the client, not with the exchange, so that
// an exchange released mid-flight leaves nothing dangling for libcurl.
struct Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<HttpExchange> exchange;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    Clock::time_point lastActivity;
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        self->lastActivity = Clock::now();
        if (self->body.size() + n > self->maxBody) {
            self->tooLarge = true;
            return 0;  // makes libcurl stop with a write error
        }
        self->body.append(data, n);
        return n;
    }

    static size_t OnHeader(char*, size_t size, size_t count, void* user) {
        static_cast<Transfer*>(user)->lastActivity = Clock::now();
        return size * count;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
        auto* self = static_cast<Transfer*>(user);
        if (dlnow != self->lastDown || ulnow != self->lastUp) {
            self->lastDown = dlnow;
            self->lastUp = ulnow;
            self->lastActivity = Clock::now();
        }
        return 0;
    }
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;

    void Remove(std::size_t index) {
        curl_multi_remove_handle(multi, transfers[index]->easy);
        transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::size_t IndexOf(CURL* easy) const {
        for (std::size_t i = 0; i < transfers.size(); ++i) {
            if (transfers[i]->easy == easy) return i;
        }
        return transfers.size();
    }
};

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl_->multi = curl_multi_init();
    if (impl_->multi == nullptr) Log::Error("HTTP client: could not create the transfer set");
}

HttpClient::~HttpClient() {
    for (auto& transfer : impl_->transfers) {
        if (auto exchange = transfer->exchange.lock()) {
            exchange->Complete(TransportFailure(HttpTransportError::Cancelled, "The HTTP client was shut down"));
        }
        curl_multi_remove_handle(impl_->multi, transfer->easy);
    }
    impl_->transfers.clear();
    if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpExchange> HttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>();

    if (HasLineBreakOrNul(request.url)) {
        exchange->Complete(TransportFailure(HttpTransportError::BadRequest, "The address holds a line break"));
        return exchange;
    }
    auto transfer = std::make_unique<Transfer>();
    bool callerSetExpect = false;
    for (const auto& [name, value] : request.headers) {
        if (!IsValidHeaderName(name) || HasLineBreakOrNul(value)) {
            exchange->Complete(TransportFailure(HttpTransportError::BadRequest, "A request header is not valid header text"));
            return exchange;
        }
        // libcurl sends "Name;" as an empty header; "Name:" (or "Name:" and
        // only blanks) would remove the header instead. HTTP ignores blanks
        // around a value, so a blank value is sent as an empty one.
        const bool blank = value.find_first_not_of(" \t") == std::string::npos;
        const std::string line = blank ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        if (EqualsIgnoreCase(name, "Expect")) callerSetExpect = true;
    }
    if (!callerSetExpect) transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    CURL* easy = curl_easy_init();
    if (easy == nullptr || impl_->multi == nullptr) {
        if (easy != nullptr) curl_easy_cleanup(easy);
        exchange->Complete(TransportFailure(HttpTransportError::Other, "Could not start the transfer"));
        return exchange;
    }
    transfer->easy = easy;
    transfer->exchange = exchange;
    transfer->maxBody = options_.maxBodyBytes;
    transfer->lastActivity = Clock::now();

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (request.method == HttpMethod::Post) {
        transfer->postBody = request.body ? *request.body : Url::EncodeForm(request.form);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        // libcurl resends a request whose reused connection closes before any
        // reply; a purchase or a claim must reach the server at most once, so
        // a POST always opens a connection of its own.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        exchange->Complete(TransportFailure(HttpTransportError::Other, "Could not start the transfer"));
        return exchange;  // the transfer's destructor frees the handle
    }
    impl_->transfers.push_back(std::move(transfer));
    return exchange;
}

std::shared_ptr<HttpExchange> HttpClient::DownloadPicture(std::string url) {
    return Send(HttpRequest::Get(std::move(url)));
}

void HttpClient::Poll() {
    auto& transfers = impl_->transfers;
    // Owners that let go cancel their transfers.
    for (std::size_t i = transfers.size(); i-- > 0;) {
        if (transfers[i]->exchange.expired()) impl_->Remove(i);
    }
    if (transfers.empty() || impl_->multi == nullptr) return;

    int running = 0;
    curl_multi_perform(impl_->multi, &running);

    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const std::size_t index = impl_->IndexOf(msg->easy_handle);
        if (index == transfers.size()) continue;
        Transfer& transfer = *transfers[index];
        const CURLcode code = msg->data.result;
        HttpResult result;
        result.transportError = Classify(code, transfer.tooLarge);
        // Also kept when the body was then cut: a status alone never makes a success.
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
        if (code == CURLE_OK) {
            result.body = std::move(transfer.body);
        } else if (transfer.tooLarge) {
            result.errorText = "The reply exceeded the size limit";
        } else {
            // Only libcurl's generic text: its detailed message can name the host.
            result.errorText = curl_easy_strerror(code);
            long osErrno = 0;
            if (curl_easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &osErrno) == CURLE_OK && osErrno != 0) {
                result.errorText += " (" + std::system_category().message(static_cast<int>(osErrno)) + ")";
            }
        }
        if (auto exchange = transfer.exchange.lock()) exchange->Complete(std::move(result));
        impl_->Remove(index);
    }

    // Nothing sent or received for too long ends the exchange.
    const auto now = Clock::now();
    for (std::size_t i = transfers.size(); i-- > 0;) {
        if (now - transfers[i]->lastActivity < options_.noDataTimeout) continue;
        if (auto exchange = transfers[i]->exchange.lock()) {
            exchange->Complete(TransportFailure(HttpTransportError::TimedOut, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)));
        }
        impl_->Remove(i);
    }
}

bool HttpClient::HasPendingIo() const {
    return std::any_of(impl_->transfers.begin(), impl_->transfers.end(),
                       [](const auto& t) { return !t->exchange.expired(); });
}

void HttpClient::WaitForIo(std::chrono::milliseconds timeout) {
    if (!HasPendingIo() || impl_->multi == nullptr || timeout.count() <= 0) return;
    // Wake in time for the earliest no-data deadline.
    const auto now = Clock::now();
    auto wait = timeout;
    for (const auto& t : impl_->transfers) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t->lastActivity + options_.noDataTimeout - now);
        wait = std::min(wait, std::max(left, std::chrono::milliseconds(0)) + std::chrono::milliseconds(1));
    }
    int fds = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(wait.count()), &fds);
}

std::size_t HttpClient::ActiveTransferCount() const { return impl_->transfers.size(); }

}  // namespace gw
