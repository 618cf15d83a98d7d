#pragma once
// What one HTTP exchange sends: method, address, headers in order, form.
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

    static HttpRequest Get(std::string url, NameValueList headers = {});
    static HttpRequest Post(std::string url, NameValueList form, NameValueList headers = {});
};

}  // namespace gw
