#include "network/CurlLibrary.h"

#include "base/ccLog.h"
#include "platform/LoadedLibrary.h"

#include <openssl/crypto.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace cocos2d {
namespace network {
namespace curl {

namespace {

const char* const kSkipTlsStart = "GNUTLS_NO_IMPLICIT_INIT";

// False also when the count cannot be read: then the environment is left alone.
bool onlyThread()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    int threads = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "Threads: %d", &threads) == 1)
            break;
    std::fclose(status);
    return threads == 1;
}

// The system's build of the library speaks TLS through OpenSSL, whose set-up (run by
// curl_global_init) would also load the texts of every crypto error code: some 0.5 MiB of heap and
// pages. Asked first not to, it skips them; the TLS layer's own texts still load, so a failed
// handshake reads as before ("SSL routines::wrong version number") and only the rare fault deep in
// the crypto code (a broken certificate file) shows its number. Nothing happens when the library
// brought no OpenSSL 3.
void skipCryptoErrorTexts()
{
    void* crypto = ::dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!crypto)
        return;
    if (auto init = reinterpret_cast<decltype(&::OPENSSL_init_crypto)>(::dlsym(crypto, "OPENSSL_init_crypto")))
        init(OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
    ::dlclose(crypto); // only drops the count taken here: the HTTP library holds it
}

} // namespace

std::unique_ptr<const Functions> open(const char* fileName)
{
    const bool setHere = !std::getenv(kSkipTlsStart) && onlyThread();
    if (setHere)
        ::setenv(kSkipTlsStart, "1", 1);
    const LoadedLibrary library(fileName, "HttpClient", "HTTP library");
    if (setHere)
        ::unsetenv(kSkipTlsStart);
    if (!library.isLoaded())
        return nullptr;
    skipCryptoErrorTexts();
    auto f = std::make_unique<Functions>();
    const bool complete =
        library.bind("curl_global_init", f->global_init) && library.bind("curl_easy_init", f->easy_init) &&
        library.bind("curl_easy_cleanup", f->easy_cleanup) && library.bind("curl_easy_setopt", f->easy_setopt) &&
        library.bind("curl_easy_getinfo", f->easy_getinfo) &&
        library.bind("curl_easy_strerror", f->easy_strerror) &&
        library.bind("curl_slist_append", f->slist_append) &&
        library.bind("curl_slist_free_all", f->slist_free_all) && library.bind("curl_multi_init", f->multi_init) &&
        library.bind("curl_multi_cleanup", f->multi_cleanup) &&
        library.bind("curl_multi_add_handle", f->multi_add_handle) &&
        library.bind("curl_multi_remove_handle", f->multi_remove_handle) &&
        library.bind("curl_multi_poll", f->multi_poll) && library.bind("curl_multi_perform", f->multi_perform) &&
        library.bind("curl_multi_info_read", f->multi_info_read) &&
        library.bind("curl_multi_strerror", f->multi_strerror);
    if (!complete)
        return nullptr;
    return f;
}

const Functions* load()
{
    static const std::unique_ptr<const Functions> functions = open(kLibraryFile);
    return functions.get();
}

} // namespace curl
} // namespace network
} // namespace cocos2d
