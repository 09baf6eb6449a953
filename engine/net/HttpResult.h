#pragma once

namespace engine {

// How a web request ended.
//  InProgress           not sent yet, or still in flight
//  Success              an HTTP answer with a status below 400
//  ConnectionError      no exchange with the server: could not resolve or connect, the secure
//                       channel failed, the connection was reset or dropped, the time-out ran out,
//                       the request was aborted
//  ProtocolError        the server answered with an HTTP status of 400 or more
//  DataProcessingError  something came back but could not be used: a malformed answer, a bad
//                       content encoding, a body over the size limit
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

inline const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "InProgress";
}

}  // namespace engine
