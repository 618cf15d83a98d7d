#pragma once
// Address building and the two text encodings that requests use.
//
// Addresses are the base address followed directly by a relative path and
// query, as plain text: the fixed parts are sent as written. Only values that
// are inserted into a path or query go through EscapeValue, so ordinary ids
// (letters, digits, '-', '_') come out unchanged.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw {

// Ordered (name, value) pairs: form fields and request headers keep the order
// in which they were given.
using NameValueList = std::vector<std::pair<std::string, std::string>>;

// An address taken apart, as views into the text it came from (nothing is
// decoded): scheme ":" ["//" authority] rest, the authority being
// [userinfo "@"] host [":" port].
//
//   "wss://ann@[::1]:8443/ws?uid=7"   scheme "wss", userinfo "ann", host "::1",
//                                     port "8443", rest "/ws?uid=7"
struct UrlParts {
    // A letter, then letters, digits, '+', '-' or '.'; as written.
    std::string_view scheme;
    // "//" follows the colon.
    bool hasAuthority = false;
    // From after "//" up to the first '/', '?' or '#'.
    std::string_view authority;
    // Before the authority's last '@', when it has one.
    std::optional<std::string_view> userinfo;
    // Without the brackets of an IPv6 literal.
    std::string_view host;
    // After the colon that ends the host, when there is one (it may be empty).
    std::optional<std::string_view> port;
    // False when the host and port cannot be told apart: a '[' without its
    // ']', something other than ":port" after the ']', or a second ':'
    // outside brackets.
    bool hostPortReadable = true;
    // Path, query and fragment.
    std::string_view rest;

    // The scheme, in any letter case, is `lowerCase`.
    bool SchemeIs(std::string_view lowerCase) const;
    // The port as a number from 1 to 65535 (at most five digits); none when
    // it is absent, empty or anything else.
    std::optional<int> PortNumber() const;
};

class Url {
public:
    // The parts of `url`; none when it does not begin with a scheme and a colon.
    static std::optional<UrlParts> Split(std::string_view url);
    // The parts of an authority ("ann@host:80"), into `parts`.
    static void SplitAuthority(std::string_view authority, UrlParts& parts);
    // An http:// or https:// address, in any letter case.
    static bool IsWeb(std::string_view url);
    // A ws:// or wss:// address, in any letter case.
    static bool IsWebSocket(std::string_view url);

    // base + relativePath, nothing added, nothing removed: "https://h/" and
    // "/banners" give "https://h//banners".
    static std::string Join(std::string_view base, std::string_view relativePath);

    // Percent-encodes every byte but A-Z a-z 0-9 '-' '.' '_' '~' as %XX with
    // uppercase hex. Text is taken as UTF-8 bytes; a blank becomes "%20".
    static std::string EscapeValue(std::string_view value);

    // application/x-www-form-urlencoded, the way a browser serialises a form:
    // A-Z a-z 0-9 '*' '-' '.' '_' are kept, a blank becomes '+', every other
    // byte is %XX with uppercase hex.
    static std::string EscapeFormComponent(std::string_view text);

    // "name=value&name=value" in the given order; no fields give "".
    static std::string EncodeForm(const NameValueList& fields);

    // The address with the password of a "user:password@" part replaced by
    // "***" ("https://ann:***@host/"); anything else is kept.
    static std::string MaskPassword(std::string_view url);
    // For showing an address that may carry tokens: the password masked and
    // everything from the first '?' or '#' cut off.
    static std::string Redacted(std::string_view url);

    // The address with `parameters` added to its query (after '?', or after
    // '&' when it has a query already), names and values through EscapeValue.
    static std::string WithQuery(std::string_view url, const NameValueList& parameters);
    // "a=1&b=x+y" (a query without its '?') as pairs in order, each name and
    // value decoded: %XX as that byte, '+' as a blank. A pair without '='
    // has an empty value; a '%' not followed by two hex digits stays as it is.
    static NameValueList ParseQuery(std::string_view query);
    // The first value of `name` in `fields`, or null.
    static const std::string* Find(const NameValueList& fields, std::string_view name);
};

}  // namespace gw
