#pragma once
// The game's logging facade over the engine log: a global switch, a per-class
// filter with a caller prefix, and rich-text styles that the log console
// renders. Entries are styled by ApplyStyle, which ends each with a line feed.
#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gushwell {

class CustomDebug {
public:
    static constexpr int DEFAULT_SIZE = 12;
    static inline bool IsEnabled = true;
    static inline int FontSize = 12;
    static inline std::vector<std::string> m_objects;

    // Per-class filter.
    template <class T>
    static void Add(const T& obj) { AddName(FullName(obj)); }
    template <class T>
    static void Remove(const T& obj) { RemoveName(FullName(obj)); }

    template <class T>
    static void Log(const T& obj, std::string_view message) { Prefixed(FullName(obj), message, Kind::Info); }
    template <class T>
    static void LogWarning(const T& obj, std::string_view message) { Prefixed(FullName(obj), message, Kind::Warning); }
    template <class T>
    static void LogError(const T& obj, std::string_view message) { Prefixed(FullName(obj), message, Kind::Error); }
    template <class T>
    static void LogBold(const T& obj, std::string_view message) { Wrapped(FullName(obj), message, "<b>", "</b>"); }
    template <class T>
    static void LogItalic(const T& obj, std::string_view message) { Wrapped(FullName(obj), message, "<i>", "</i>"); }
    template <class T>
    static void LogColor(const T& obj, std::string_view message, std::string_view color) {
        Wrapped(FullName(obj), message, "<color=" + std::string(color) + ">", "</color>");
    }

    // Unfiltered styles.
    static void LogBold(std::string_view message);
    static void LogItalic(std::string_view message);
    static void LogColor(std::string_view message, std::string_view color);

    // Behind the global switch. A context object only ties the entry to it in
    // a console that can show that; the text is the same.
    static void Log(std::string_view message, const gw::Object* context = nullptr);
    static void LogError(std::string_view message, const gw::Object* context = nullptr);
    static void LogWarning(std::string_view message, const gw::Object* context = nullptr);
    static void LogException(const std::exception& exception, const gw::Object* context = nullptr);

    // "{0} of {1}" style formatting; not styled.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) { Formatted(Kind::Info, format, {ToText(args)...}); }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) { Formatted(Kind::Error, format, {ToText(args)...}); }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) { Formatted(Kind::Warning, format, {ToText(args)...}); }

    static std::string ApplyStyle(std::string_view message);
    // Fills "{N}" with args[N]; "{{" and "}}" stand for braces; unknown indexes stay as written.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // Full class name, namespace included.
    template <class T>
    static std::string FullName(const T& obj) {
        if constexpr (std::is_base_of_v<gw::Component, T>) {
            return obj.ClassName();
        } else if constexpr (std::is_polymorphic_v<T>) {
            return Demangle(typeid(obj).name());
        } else {
            return Demangle(typeid(T).name());
        }
    }

private:
    enum class Kind { Info, Warning, Error };
    static void AddName(const std::string& name);
    static void RemoveName(const std::string& name);
    static bool Admitted(const std::string& name);
    static void Prefixed(const std::string& name, std::string_view message, Kind kind);
    static void Wrapped(const std::string& name, std::string_view message, const std::string& open, const std::string& close);
    static void Formatted(Kind kind, std::string_view format, const std::vector<std::string>& args);
    static void Write(Kind kind, const std::string& text);
    static std::string Demangle(const char* mangled);

    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const char* s) { return s ? s : ""; }
    static std::string ToText(bool b) { return b ? "True" : "False"; }
    template <class N>
    static std::string ToText(const N& n) requires std::is_arithmetic_v<N> { return std::to_string(n); }
};

}  // namespace gushwell
