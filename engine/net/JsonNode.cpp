#include "engine/net/JsonNode.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace gw {
namespace {

using Json = JsonNode::Json;

const Json& SharedNull() {
    static const Json null;
    return null;
}

// The parser itself is iterative, but printing and some reads recurse; a
// bound on nesting keeps a hostile body from exhausting the stack.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonNode::kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// A number held as text: the whole text must be a finite decimal number.
bool ParseNumberText(const std::string& text, double& asDouble, std::int64_t& asInt, bool& isInt) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first == last) return false;
    auto intResult = std::from_chars(first, last, asInt);
    if (intResult.ec == std::errc() && intResult.ptr == last) {
        isInt = true;
        asDouble = static_cast<double>(asInt);
        return true;
    }
    auto floatResult = std::from_chars(first, last, asDouble, std::chars_format::general);
    if (floatResult.ec == std::errc() && floatResult.ptr == last && std::isfinite(asDouble)) {
        isInt = false;
        return true;
    }
    return false;
}

template <typename Int>
Int ClampToInt(double value) {
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // The largest double below max()+1; max() itself may not be representable.
    constexpr double hiExclusive = -lo;
    if (!(value >= lo)) return std::numeric_limits<Int>::min();  // also NaN
    if (value >= hiExclusive) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

template <typename Int>
Int ClampToInt(std::int64_t value) {
    if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (value > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

template <typename Int>
Int ClampToInt(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// The numeric reading shared by every number read: what the value holds, as
// an exact integer when it is one and as a double otherwise.
struct NumberView {
    enum Kind { None, Signed, Unsigned, Float } kind = None;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
};

NumberView ReadNumber(const Json* node) {
    NumberView v;
    if (node == nullptr) return v;
    switch (node->type()) {
        case Json::value_t::number_integer:
            v.kind = NumberView::Signed;
            v.i = node->get<std::int64_t>();
            break;
        case Json::value_t::number_unsigned:
            v.kind = NumberView::Unsigned;
            v.u = node->get<std::uint64_t>();
            break;
        case Json::value_t::number_float:
            v.kind = NumberView::Float;
            v.d = node->get<double>();
            break;
        case Json::value_t::boolean:
            v.kind = NumberView::Signed;
            v.i = node->get<bool>() ? 1 : 0;
            break;
        case Json::value_t::string: {
            double d = 0.0;
            std::int64_t i = 0;
            bool isInt = false;
            if (ParseNumberText(node->get_ref<const std::string&>(), d, i, isInt)) {
                if (isInt) {
                    v.kind = NumberView::Signed;
                    v.i = i;
                } else {
                    v.kind = NumberView::Float;
                    v.d = d;
                }
            }
            break;
        }
        default:
            break;
    }
    return v;
}

template <typename Int>
Int ReadInt(const Json* node) {
    const NumberView v = ReadNumber(node);
    switch (v.kind) {
        case NumberView::Signed: return ClampToInt<Int>(v.i);
        case NumberView::Unsigned: return ClampToInt<Int>(v.u);
        case NumberView::Float: return ClampToInt<Int>(v.d);
        case NumberView::None: break;
    }
    return 0;
}

double ReadDouble(const Json* node) {
    const NumberView v = ReadNumber(node);
    switch (v.kind) {
        case NumberView::Signed: return static_cast<double>(v.i);
        case NumberView::Unsigned: return static_cast<double>(v.u);
        case NumberView::Float: return v.d;
        case NumberView::None: break;
    }
    return 0.0;
}

}  // namespace

JsonParseResult JsonNode::Parse(std::string_view text) {
    JsonParseResult result;
    if (!NestsTooDeep(text)) {
        auto parsed = std::make_shared<Json>(Json::parse(text.begin(), text.end(), nullptr, false));
        if (!parsed->is_discarded()) {
            result.status = parsed->is_object() ? JsonParseStatus::Object : JsonParseStatus::NotObject;
            const Json* node = parsed.get();
            result.root = JsonNode(std::move(parsed), node);
            return result;
        }
    }
    result.status = JsonParseStatus::Invalid;
    result.root = EmptyObject();
    return result;
}

JsonNode JsonNode::EmptyObject() {
    auto root = std::make_shared<const Json>(Json::object());
    const Json* node = root.get();
    return JsonNode(std::move(root), node);
}

JsonNode JsonNode::FromJson(const Json& value) {
    auto root = std::make_shared<const Json>(value);
    const Json* node = root.get();
    return JsonNode(std::move(root), node);
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (node_ == nullptr || !node_->is_object()) return {};
    const auto& object = node_->get_ref<const Json::object_t&>();
    for (const auto& member : object) {
        if (member.first == key) return JsonNode(root_, &member.second);
    }
    return {};
}

JsonNode JsonNode::operator[](std::size_t index) const {
    if (node_ == nullptr || !node_->is_array()) return {};
    const auto& array = node_->get_ref<const Json::array_t&>();
    if (index >= array.size()) return {};
    return JsonNode(root_, &array[index]);
}

JsonNode JsonNode::operator[](int index) const {
    if (index < 0) return {};
    return (*this)[static_cast<std::size_t>(index)];
}

bool JsonNode::Has(std::string_view key) const { return !(*this)[key].IsAbsent(); }
bool JsonNode::IsNull() const { return node_ != nullptr && node_->is_null(); }
bool JsonNode::IsObject() const { return node_ != nullptr && node_->is_object(); }
bool JsonNode::IsArray() const { return node_ != nullptr && node_->is_array(); }
bool JsonNode::IsString() const { return node_ != nullptr && node_->is_string(); }
bool JsonNode::IsNumber() const { return node_ != nullptr && node_->is_number(); }
bool JsonNode::IsBool() const { return node_ != nullptr && node_->is_boolean(); }

std::string JsonNode::AsString() const {
    if (node_ == nullptr) return {};
    switch (node_->type()) {
        case Json::value_t::string: return node_->get_ref<const std::string&>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
        case Json::value_t::boolean: return node_->dump();
        default: return {};
    }
}

int JsonNode::AsInt() const { return ReadInt<int>(node_); }
std::int64_t JsonNode::AsInt64() const { return ReadInt<std::int64_t>(node_); }
double JsonNode::AsDouble() const { return ReadDouble(node_); }

float JsonNode::AsFloat() const {
    const double d = ReadDouble(node_);
    constexpr double maxFloat = static_cast<double>(std::numeric_limits<float>::max());
    if (d > maxFloat) return std::numeric_limits<float>::max();
    if (d < -maxFloat) return -std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

bool JsonNode::AsBool() const {
    if (node_ == nullptr) return false;
    if (node_->is_boolean()) return node_->get<bool>();
    if (node_->is_string()) {
        const auto& s = node_->get_ref<const std::string&>();
        if (s.size() == 4 && (s[0] == 't' || s[0] == 'T') && (s[1] == 'r' || s[1] == 'R') &&
            (s[2] == 'u' || s[2] == 'U') && (s[3] == 'e' || s[3] == 'E')) {
            return true;
        }
    }
    return ReadDouble(node_) != 0.0;
}

std::size_t JsonNode::Size() const {
    if (node_ == nullptr || !(node_->is_array() || node_->is_object())) return 0;
    return node_->size();
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (IsObject()) {
        for (const auto& member : node_->get_ref<const Json::object_t&>()) keys.push_back(member.first);
    }
    return keys;
}

std::string JsonNode::Dump() const {
    if (node_ == nullptr) return {};
    // Replacing bad UTF-8 keeps dump() from throwing on values built by hand.
    return node_->dump(-1, ' ', false, Json::error_handler_t::replace);
}

const JsonNode::Json& JsonNode::Raw() const { return node_ != nullptr ? *node_ : SharedNull(); }

}  // namespace gw
