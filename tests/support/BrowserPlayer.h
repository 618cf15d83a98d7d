#pragma once
// A test opener that plays the system browser of a desktop sign-in: on its
// own thread it requests the address it is handed and, when the answer is a
// redirect, follows it once (to the game's loopback port) and keeps the page
// it was shown. Addresses of 127.0.0.1 only. Set `failToOpen` to play an
// opener that exits with failure (told on the next poll). The game serves
// its loopback once a frame: run frames in real time (RunUntilInRealTime).
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/UrlOpener.h"

namespace gw::test {

class BrowserPlayer : public UrlOpener {
public:
    struct Visit {
        std::string url;         // as the game handed it over
        std::string redirect;    // where the provider sent the browser ("" for none)
        long pageStatus = 0;     // the loopback's answer
        std::string page;
        bool done = false;
    };

    ~BrowserPlayer() override;

    bool failToOpen = false;

    std::vector<Visit> visits() const;
    // The last visit has ended.
    bool done() const;
    void Poll() override;


    // A plain GET of a 127.0.0.1 address from this thread: the status (0 when
    // it cannot connect) and the body; `redirect` gets a Location header.
    static long Get(const std::string& url, std::string* body, std::string* redirect = nullptr);

protected:
    bool Launch(const std::string& url, Finished finished) override;

private:
    mutable std::mutex mutex_;
    std::vector<Visit> visits_;
    std::vector<std::thread> threads_;
    std::vector<Finished> failed_;
};

}  // namespace gw::test
