#include "engine/net/HttpRequest.h"

#include <utility>

namespace gw {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
    }
    return "GET";
}

HttpRequest HttpRequest::Get(std::string url, NameValueList headers) {
    HttpRequest request;
    request.method = HttpMethod::Get;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return request;
}

HttpRequest HttpRequest::Post(std::string url, NameValueList form, NameValueList headers) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    request.headers = std::move(headers);
    return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string body, NameValueList headers) {
    HttpRequest request = Post(std::move(url), {}, std::move(headers));
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);
    return request;
}

}  // namespace gw
