#include "game/foundation/CustomDebug.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace gushwell {

std::string CustomDebug::Demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && out) ? out : mangled;
    std::free(out);
    return name;
}

void CustomDebug::AddName(const std::string& name) {
    if (!Admitted(name)) m_objects.push_back(name);
}

void CustomDebug::RemoveName(const std::string& name) {
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), name), m_objects.end());
}

bool CustomDebug::Admitted(const std::string& name) {
    return std::find(m_objects.begin(), m_objects.end(), name) != m_objects.end();
}

std::string CustomDebug::ApplyStyle(std::string_view message) {
    std::string text(message);
    if (FontSize != DEFAULT_SIZE) text = "<size=" + std::to_string(FontSize) + ">" + text + "</size>";
    return text + "\n";
}

void CustomDebug::Write(Kind kind, const std::string& text) {
    if (!IsEnabled) return;
    switch (kind) {
        case Kind::Info: gw::Log::Info(text); break;
        case Kind::Warning: gw::Log::Warning(text); break;
        case Kind::Error: gw::Log::Error(text); break;
    }
}

void CustomDebug::Prefixed(const std::string& name, std::string_view message, Kind kind) {
    if (!Admitted(name)) return;
    const std::string text = "[" + name + "]: " + std::string(message);
    Write(kind, ApplyStyle(text));
}

void CustomDebug::Wrapped(const std::string& name, std::string_view message, const std::string& open,
                          const std::string& close) {
    if (!Admitted(name)) return;
    Log(ApplyStyle("[" + name + "]: " + open + std::string(message) + close));
}

void CustomDebug::LogBold(std::string_view message) { Log(ApplyStyle("<b>" + std::string(message) + "</b>")); }
void CustomDebug::LogItalic(std::string_view message) { Log(ApplyStyle("<i>" + std::string(message) + "</i>")); }
void CustomDebug::LogColor(std::string_view message, std::string_view color) {
    Log(ApplyStyle("<color=" + std::string(color) + ">" + std::string(message) + "</color>"));
}

void CustomDebug::Log(std::string_view message, const gw::Object*) { Write(Kind::Info, ApplyStyle(message)); }
void CustomDebug::LogError(std::string_view message, const gw::Object*) { Write(Kind::Error, ApplyStyle(message)); }
void CustomDebug::LogWarning(std::string_view message, const gw::Object*) {
    Write(Kind::Warning, ApplyStyle(message));
}

void CustomDebug::LogException(const std::exception& exception, const gw::Object*) {
    if (IsEnabled) gw::Log::Exception(exception.what());
}

void CustomDebug::Formatted(Kind kind, std::string_view format, const std::vector<std::string>& args) {
    Write(kind, Format(format, args));
}

std::string CustomDebug::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const auto close = format.find('}', i);
            if (close != std::string_view::npos) {
                const auto inner = format.substr(i + 1, close - i - 1);
                const auto digitsEnd = inner.find_first_not_of("0123456789");
                const auto digits = inner.substr(0, digitsEnd);
                if (!digits.empty() && digits.size() < 6) {
                    const size_t index = static_cast<size_t>(std::stoul(std::string(digits)));
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace gushwell
