#pragma once

#include <curl/curl.h>

#include <memory>

namespace cocos2d {
namespace network {
namespace curl {

// The HTTP library's functions the HTTP client calls. The library is loaded by name rather than
// linked, so that it can be loaded with its TLS dependencies set up as the client needs (see load).
struct Functions {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_strerror) multi_strerror;
};

// The library's ABI name.
inline constexpr const char* kLibraryFile = "libcurl.so.4";

// The client's library, loaded once; null, logged once, when it or one of its functions is
// missing. The program calls this first thing in main, on the main thread, while no other thread
// runs: see open.
const Functions* load();

// Loads the library of that file name and binds its functions; null, with one log line, when the
// file or a function is missing. The library stays loaded. The system's build of it also brings a
// second TLS library (through its RTMP and LDAP support, which the client never enables), whose
// own start-up would set up its whole crypto stack in memory; that library skips it when its
// variable GNUTLS_NO_IMPLICIT_INIT is set while it loads. The variable is set only around the load
// and only while the process has one thread (changing the environment races with other threads
// reading it), so no child process (the browser) inherits it.
std::unique_ptr<const Functions> open(const char* fileName);

} // namespace curl
} // namespace network
} // namespace cocos2d
