#include "engine/text/NumberCulture.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace gw {
namespace {

struct CultureRow {
    const char* name;  // "ll" or "ll-RR"
    const char* decimal;
    const char* group;
};

// Separators as the common platforms give them. Regions are listed only where
// they differ from their language's row.
constexpr const char* kNbsp = "\u00A0";
constexpr const char* kNarrowNbsp = "\u202F";
const CultureRow kCultures[] = {
    {"en", ".", ","},        {"en-US", ".", ","},   {"en-ZA", ",", kNbsp},   {"ja", ".", ","},
    {"zh", ".", ","},        {"ko", ".", ","},      {"th", ".", ","},        {"he", ".", ","},
    {"ms", ".", ","},        {"fil", ".", ","},     {"hi", ".", ","},        {"de", ",", "."},
    {"de-CH", ".", "\u2019"}, {"de-AT", ",", kNbsp}, {"id", ",", "."},        {"nl", ",", "."},
    {"it", ",", "."},        {"it-CH", ".", "\u2019"}, {"es", ",", "."},     {"es-MX", ".", ","},
    {"es-US", ".", ","},     {"pt", ",", kNbsp},    {"pt-BR", ",", "."},     {"da", ",", "."},
    {"tr", ",", "."},        {"el", ",", "."},      {"vi", ",", "."},        {"ro", ",", "."},
    {"fr", ",", kNarrowNbsp}, {"fr-CH", ",", kNarrowNbsp}, {"ru", ",", kNbsp}, {"uk", ",", kNbsp},
    {"pl", ",", kNbsp},      {"cs", ",", kNbsp},    {"sk", ",", kNbsp},      {"sv", ",", kNbsp},
    {"fi", ",", kNbsp},      {"nb", ",", kNbsp},    {"no", ",", kNbsp},      {"hu", ",", kNbsp},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

NumberCulture& CurrentStorage() {
    static NumberCulture current = NumberCulture::EnUs();
    return current;
}

}  // namespace

NumberCulture::NumberCulture(std::string name, std::string decimalSeparator, std::string groupSeparator)
    : name_(std::move(name)),
      decimalSeparator_(std::move(decimalSeparator)),
      groupSeparator_(std::move(groupSeparator)) {}

NumberCulture NumberCulture::EnUs() { return NumberCulture("en-US", ".", ","); }

NumberCulture NumberCulture::Invariant() { return NumberCulture("", ".", ","); }

std::optional<NumberCulture> NumberCulture::ForName(std::string_view name) {
    // "de_DE.UTF-8@euro" -> "de-DE"
    const size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    std::string key(name);
    for (char& c : key)
        if (c == '_') c = '-';
    if (key.empty() || key == "C" || key == "POSIX") return Invariant();
    const std::string lowered = Lower(key);
    const std::string language = lowered.substr(0, lowered.find('-'));
    const CultureRow* languageRow = nullptr;
    for (const auto& row : kCultures) {
        const std::string rowName = Lower(row.name);
        if (rowName == lowered) return NumberCulture(key, row.decimal, row.group);
        if (rowName == language) languageRow = &row;
    }
    if (languageRow) return NumberCulture(key, languageRow->decimal, languageRow->group);
    return std::nullopt;
}

NumberCulture NumberCulture::FromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) {
            if (auto culture = ForName(value)) return *culture;
            break;
        }
    }
    return EnUs();
}

const NumberCulture& NumberCulture::Current() { return CurrentStorage(); }

void NumberCulture::SetCurrent(NumberCulture culture) { CurrentStorage() = std::move(culture); }

NumberCulture::Scope::Scope(NumberCulture culture) : previous_(std::make_unique<NumberCulture>(Current())) {
    SetCurrent(std::move(culture));
}

NumberCulture::Scope::~Scope() { SetCurrent(std::move(*previous_)); }

}  // namespace gw
