#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace gw {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool console = true;
    LogLevel consoleMin = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

namespace {

// The length of the well-formed UTF-8 sequence at `i` (2 to 4 bytes) and its
// code point; 0 when the bytes there are no such sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, past U+10FFFF).
size_t Utf8Sequence(std::string_view text, size_t i, char32_t& point) {
    const auto at = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const unsigned lead = at(0);
    size_t length = 0;
    unsigned low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (at(1) < low || at(1) > high) return 0;
    point = lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((at(k) & 0xc0) != 0x80) return 0;
        point = (point << 6) | (at(k) & 0x3f);
    }
    return length;
}

// C1 controls (CSI among them) and the bidirectional embeddings, overrides
// and isolates, which reorder what a terminal or viewer shows after them.
bool IsEscapedPoint(char32_t point) {
    return (point >= 0x80 && point <= 0x9f) || (point >= 0x202a && point <= 0x202e) ||
           (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0x0f];
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        char32_t point = 0;
        const size_t length = Utf8Sequence(text, i, point);
        if (length == 0) {
            // A byte that is no part of valid UTF-8 (0x9b alone is a CSI on some terminals).
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
            ++i;
        } else if (IsEscapedPoint(point)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(point >> shift) & 0x0f];
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    std::vector<LogSink*> sinks;
    bool console = false;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        console = s.console && level >= s.consoleMin;
    }
    if (console) {
        // One entry, one console line: the facade's closing line feed is
        // dropped, and any other control character is escaped.
        std::string_view shown = entry.text;
        if (!shown.empty() && shown.back() == '\n') shown.remove_suffix(1);
        const std::string line = EscapeControlCharacters(shown);
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    }
    for (auto* sink : sinks) sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

void Log::SetConsoleMinimumLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleMin = level;
}

CapturingLogSink::CapturingLogSink() { Log::AddSink(this); }
CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(this); }

void CapturingLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool CapturingLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

size_t CapturingLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const LogEntry& e) { return e.level == level; }));
}

std::string CapturingLogSink::AllText() const {
    std::lock_guard lock(mutex_);
    std::string all;
    for (const auto& e : entries_) {
        all += e.text;
        all += '\n';
    }
    return all;
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace gw
