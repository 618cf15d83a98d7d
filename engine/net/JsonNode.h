#pragma once
// A read-only view of a parsed JSON value with the lenient reads the game's
// reply handling relies on: a missing key or position is never an error, it
// reads as empty text, 0 or false. Absent is still told from an explicit null.
//
// Copies are cheap: every node of one parsed text shares that tree, so a reply
// (or any part of it) can be handed between subsystems by value.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gw {

struct JsonParseResult;

class JsonNode {
public:
    using Json = nlohmann::ordered_json;

    // An absent node.
    JsonNode() = default;

    // Never throws. Text that is not JSON (or nests deeper than kMaxDepth)
    // gives an empty object and status Invalid; valid JSON that is not an
    // object is kept as it is, with status NotObject.
    static JsonParseResult Parse(std::string_view text);
    static JsonNode EmptyObject();
    // Takes a copy of an existing value (tests, built-in data).
    static JsonNode FromJson(const Json& value);

    static constexpr int kMaxDepth = 512;

    // Member of an object; absent for a missing key or when this is no object.
    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // Element of an array; absent when out of range or when this is no array.
    JsonNode operator[](std::size_t index) const;
    JsonNode operator[](int index) const;

    bool Has(std::string_view key) const;
    bool IsAbsent() const { return node_ == nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // Text: a string as it is; a number as its decimal text (3 gives "3",
    // 12.5 gives "12.5"); a boolean as "true" or "false"; anything else
    // (absent, null, object, array) as "".
    std::string AsString() const;
    // Numbers: a JSON number, or a string that holds exactly a decimal number
    // ("3", "-2", "12.5"); anything else reads as 0. Out-of-range values are
    // clamped to the target type, fractions are cut toward zero for integers.
    // true reads as 1.
    int AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    // true; a non-zero number; the string "true" in any letter case or a
    // string holding a non-zero number. Everything else is false.
    bool AsBool() const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // Keys of an object in their text order; empty for anything else.
    std::vector<std::string> Keys() const;
    // Compact JSON text of this value; "" when absent.
    std::string Dump() const;
    // The underlying value; a shared null for an absent node.
    const Json& Raw() const;

    // Iteration over the elements of an array (nothing for any other value).
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonNode;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonNode;

        Iterator(const JsonNode* array, std::size_t index) : array_(array), index_(index) {}
        JsonNode operator*() const { return (*array_)[index_]; }
        Iterator& operator++() { ++index_; return *this; }
        Iterator operator++(int) { Iterator old = *this; ++index_; return old; }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        const JsonNode* array_;
        std::size_t index_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, IsArray() ? Size() : 0); }

private:
    JsonNode(std::shared_ptr<const Json> root, const Json* node)
        : root_(std::move(root)), node_(node) {}

    std::shared_ptr<const Json> root_;
    const Json* node_ = nullptr;
};

enum class JsonParseStatus {
    Object,     // a JSON object
    NotObject,  // valid JSON of another type (array, string, number, ...)
    Invalid,    // not JSON at all; root is an empty object
};

struct JsonParseResult {
    JsonNode root;
    JsonParseStatus status = JsonParseStatus::Invalid;

    bool IsObject() const { return status == JsonParseStatus::Object; }
    bool IsJson() const { return status != JsonParseStatus::Invalid; }
};

}  // namespace gw
