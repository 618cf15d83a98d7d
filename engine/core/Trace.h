#pragma once
// Side effects as they happen, one line each ("trace sound Menu"), for
// `--trace` runs: a clip played, a URL opened, a notification scheduled, the
// clipboard set, a share, a scene activated. Off unless a sink is set. The
// texts are escaped so that none can forge a line, and a URL loses its query
// and fragment (where tokens travel) before it is written.
#include <functional>
#include <string>
#include <string_view>

namespace gw {

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Null turns tracing off. The sink gets whole lines without the line feed.
    static void SetSink(Sink sink);
    static bool enabled();

    // "trace KIND TEXT" (or "trace KIND" for an empty text).
    static void Emit(std::string_view kind, std::string_view text = {});
    // A URL without its query, fragment and any password.
    static void EmitUrl(std::string_view url);
};

}  // namespace gw
