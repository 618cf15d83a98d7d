#pragma once
// The engine log: information, warning, error and exception entries.
// Rich-text tags (<color=...>, <b>) are kept as plain text; a window host
// may render them, the console prints them as they are.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// Text from outside (reply bodies, server messages, file contents) made safe
// for a log line or a dump: control characters, C1 controls included, and
// the bidirectional embeddings, overrides and isolates are written as
// escapes ("\n", "\x1b", "\u009b", "\u202e"), and so is every byte that is
// no part of valid UTF-8 ("\x9b"), so the text can neither start a forged
// line, reorder what follows it nor drive the terminal. Everything else is
// kept as it is.
std::string EscapeControlCharacters(std::string_view text);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // The console sink writes to stderr; tests and quiet runs turn it off.
    static void SetConsoleEnabled(bool enabled);
    static void SetConsoleMinimumLevel(LogLevel level);
};

// Records every entry while it lives; tests read what was logged.
class CapturingLogSink : public LogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    // The whole log as one text, one entry a line; for "nothing secret" checks.
    std::string AllText() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace gw
