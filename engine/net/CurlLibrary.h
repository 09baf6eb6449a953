#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// The libcurl functions the HTTP worker calls, looked up in libcurl.so.4 when the first
// request needs them, on the worker's thread: a run that sends no request never loads libcurl
// (nor the TLS libraries behind it), and loading never takes a frame. The program is built
// against libcurl's headers, so the functions' types are checked at compile time.
struct CurlLibrary {
    static constexpr const char* kDefaultName = "libcurl.so.4";

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    // The library of that name, loaded and started (curl_global_init) once per process and
    // never unloaded; null with the reason when it is missing, lacks a function or fails to
    // start. Safe to call from several threads at once.
    static const CurlLibrary* Load(const std::string& name, std::string& error);
};

}  // namespace engine
