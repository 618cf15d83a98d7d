#include "engine/core/Trace.h"

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace gw {
namespace {

Trace::Sink& CurrentSink() {
    static Trace::Sink sink;
    return sink;
}

}  // namespace

void Trace::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

bool Trace::enabled() { return static_cast<bool>(CurrentSink()); }

void Trace::Emit(std::string_view kind, std::string_view text) {
    auto& sink = CurrentSink();
    if (!sink) return;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "a" + b here.
    std::string line;
    line.append("trace ").append(kind);
    if (!text.empty()) line.append(" ").append(EscapeControlCharacters(text));
    sink(line);
}

void Trace::EmitUrl(std::string_view url) {
    if (enabled()) Emit("url", Url::Redacted(url));
}

}  // namespace gw
