#pragma once

namespace engine {

// The HTTP methods the game's web requests use.
enum class HttpMethod { Head, Get };

inline const char* HttpMethodName(HttpMethod method) {
    return method == HttpMethod::Head ? "HEAD" : "GET";
}

}  // namespace engine
