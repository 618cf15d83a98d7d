/*
 * Plays a browser visit with libcurl. Launch records a visit and starts a thread for it, which
 * makes up to two Get calls and stores the outcome under mutex_, where visits() and done() read
 * it. With failToOpen set no thread starts, and the callback waits in failed_ until Poll runs it.
 * The destructor joins the threads because they write into this object.
 */
#include "tests/support/BrowserPlayer.h"

#include <curl/curl.h>

#include <chrono>

namespace gw::test {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

}  // namespace

long BrowserPlayer::Get(const std::string& url, std::string* body, std::string* redirect) {
    if (url.rfind("http://127.0.0.1:", 0) != 0) return 0;  // never any other address
    CURL* easy = curl_easy_init();
    if (!easy) return 0;
    std::string text;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Launch needs to see the 3xx answer itself, so curl must not follow it.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &text);
    long status = 0;
    if (curl_easy_perform(easy) == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        // The string behind location belongs to the curl handle, so it is copied before the
        // cleanup below.
        if (redirect && curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            *redirect = location;
    }
    curl_easy_cleanup(easy);
    if (body) *body = std::move(text);
    return status;
}

BrowserPlayer::~BrowserPlayer() {
    for (auto& t : threads_) t.join();
}

bool BrowserPlayer::Launch(const std::string& url, Finished finished) {
    std::lock_guard lock(mutex_);
    // The thread keeps an index, not a reference: a later push_back can move the visits in memory.
    const size_t index = visits_.size();
    visits_.push_back({url, {}, 0, {}, false});
    if (failToOpen) {
        failed_.push_back(std::move(finished));
        visits_[index].done = true;
        return true;
    }
    threads_.emplace_back([this, url, index] {
        std::string redirect, page;
        const long first = Get(url, nullptr, &redirect);
        long status = 0;
        if (first >= 300 && first < 400 && !redirect.empty()) status = Get(redirect, &page);
        std::lock_guard lock(mutex_);
        visits_[index].redirect = redirect;
        visits_[index].pageStatus = status;
        visits_[index].page = page;
        visits_[index].done = true;
    });
    return true;
}

void BrowserPlayer::Poll() {
    std::vector<Finished> failed;
    {
        // Taking the list out under the lock lets a callback call Launch, which locks the same
        // mutex.
        std::lock_guard lock(mutex_);
        failed.swap(failed_);
    }
    for (auto& f : failed)
        if (f) f(false);
}

std::vector<BrowserPlayer::Visit> BrowserPlayer::visits() const {
    std::lock_guard lock(mutex_);
    return visits_;
}

bool BrowserPlayer::done() const {
    std::lock_guard lock(mutex_);
    return !visits_.empty() && visits_.back().done;
}

}  // namespace gw::test
