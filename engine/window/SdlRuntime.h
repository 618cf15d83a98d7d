#pragma once
// SDL and SDL_ttf opened for as long as one of these lives; each holder asks
// for the subsystems it needs (SDL counts them, so holders may overlap).
#include <cstdint>
#include <string>

namespace gw {

class SdlRuntime {
public:
    // `subsystems` are SDL_INIT_* flags; 0 opens only the font library.
    explicit SdlRuntime(uint32_t subsystems);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    uint32_t subsystems_ = 0;
    bool fonts_ = false;
    std::string error_;
};

}  // namespace gw
