#pragma once
// The separators of a number culture. Every number on screen takes its
// decimal and group separators from the current culture (en-US unless the
// host sets another); group sizes are always three digits.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

class NumberCulture {
public:
    NumberCulture(std::string name, std::string decimalSeparator, std::string groupSeparator);

    const std::string& Name() const { return name_; }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }
    const std::string& GroupSeparator() const { return groupSeparator_; }
    const std::string& NegativeSign() const { return negativeSign_; }

    static NumberCulture EnUs();
    static NumberCulture Invariant();
    // A culture by name: "de-DE", "de_DE.UTF-8" and "de" all work; a region the
    // table does not know falls back to its language. Unknown names give none.
    static std::optional<NumberCulture> ForName(std::string_view name);
    // The culture named by LC_ALL, LC_NUMERIC or LANG (first one set), else en-US.
    static NumberCulture FromEnvironment();

    // The culture used when a caller names none. Main thread only.
    static const NumberCulture& Current();
    static void SetCurrent(NumberCulture culture);

    // Sets the current culture for its lifetime and restores the previous one.
    class Scope {
    public:
        explicit Scope(NumberCulture culture);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<NumberCulture> previous_;
    };

private:
    std::string name_;
    std::string decimalSeparator_;
    std::string groupSeparator_;
    std::string negativeSign_ = "-";
};

}  // namespace gw
