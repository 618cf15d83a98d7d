#pragma once
// What one HTTP exchange sends: method, address, headers in order, form.
#include <optional>
#include <string>

#include "engine/net/Url.h"

namespace gw {

enum class HttpMethod { Get, Post };

const char* HttpMethodName(HttpMethod method);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // The full address, already joined (Url::Join) and escaped where needed.
    std::string url;
    // Sent in this order after libcurl's own Host and Accept lines. An empty
    // value goes on the wire as "Name:" with nothing after it.
    NameValueList headers;
    // POST only: form-encoded in this order. No fields post an empty body.
    NameValueList form;
    // POST only: sent as it is in place of the form (a JSON body); its
    // Content-Type is one of the headers.
    std::optional<std::string> body;

    static HttpRequest Get(std::string url, NameValueList headers = {});
    static HttpRequest Post(std::string url, NameValueList form, NameValueList headers = {});
    // A POST of `body` with "Content-Type: application/json" after `headers`.
    static HttpRequest PostJson(std::string url, std::string body, NameValueList headers = {});
};

}  // namespace gw
