/*
 * Enciphers a remembered password with libsodium's secretbox and opens it again. Both directions
 * get the key through loadKey, but only protecting may create one: a fresh key could not open an
 * old value. The stored form is the marker, then Base64 of nonce, authentication tag and
 * ciphertext in that order, and opening takes it apart the same way. A Key lives on the stack for
 * one call and is wiped on leaving it.
 */
#include "common/PasswordProtection.h"

#include "base/ccLog.h"
#include "common/MessageCipher.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const char* const kPasswordKeyFile = "settings.key";

namespace {
// Values stored under another marker are no longer recognised, so changing this text orphans the
// existing ones.
const std::string kMarker = "sbx1:";

// Wipes the key from memory when it goes out of scope.
struct Key {
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

std::string keyPath() { return cocos2d::FileUtils::getInstance()->getWritablePath() + kPasswordKeyFile; }

// Reads the key file; false when it is absent (errno ENOENT) or unusable.
bool readKey(const std::string& path, Key& key)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // An earlier copy may have widened the permissions; the key is the user's alone.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    unsigned char extra;
    ssize_t n = ::read(fd, key.bytes, sizeof key.bytes);
    // Only a file of exactly the key's length passes: a short read fails, and the extra one-byte
    // read must meet the end of the file, so 33 bytes are refused for a 32-byte key.
    bool ok = n == static_cast<ssize_t>(sizeof key.bytes) && ::read(fd, &extra, 1) == 0;
    ::close(fd);
    if (!ok) {
        cocos2d::log("GameConfig: the password key file %s is damaged", path.c_str());
        // Set after close and the log call, since either may overwrite errno.
        errno = EINVAL;
    }
    return ok;
}

bool loadKey(Key& key, bool create)
{
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0) {
        cocos2d::log("GameConfig: the crypto library cannot start");
        return false;
    }
    std::string path = keyPath();
    if (readKey(path, key))
        return true;
    if (!create)
        return false;
    // Absent or damaged: a new key.  Passwords kept under a damaged key could not be opened anyway.
    randombytes_buf(key.bytes, sizeof key.bytes);
    std::string error;
    // The key has to be on disk before it is used; otherwise the password would be enciphered
    // under a key that is lost when the program ends.
    if (!cocos2d::writeFileAtomically(path, key.bytes, sizeof key.bytes, &error, 0600)) {
        cocos2d::log("GameConfig: cannot keep the password key: %s", error.c_str());
        return false;
    }
    return true;
}
} // namespace

// compare stops at the end of the text, so a value shorter than the marker, even an empty one, is
// just unequal.
bool isProtectedPassword(const std::string& stored) { return stored.compare(0, kMarker.size(), kMarker) == 0; }

std::string protectPassword(const std::string& password)
{
    Key key;
    if (!loadKey(key, true)) {
        cocos2d::log("GameConfig: the password is not remembered");
        return {};
    }
    // With a 24-byte nonce and a 16-byte tag, an 8-byte password takes 48 bytes.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size());
    unsigned char* nonce = box.data();
    // A nonce must not repeat under one key, so each call draws a new one, and the same password
    // gives a different value each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(), nonce,
                          key.bytes);
    return kMarker + base64Encode(box.data(), static_cast<unsigned int>(box.size()));
}

bool unprotectPassword(const std::string& stored, std::string& password)
{
    // Cleared first, so a failed return leaves the caller with an empty string.
    password.clear();
    if (!isProtectedPassword(stored))
        return false;
    Key key;
    if (!loadKey(key, false)) {
        cocos2d::log("GameConfig: the remembered password cannot be read (no key)");
        return false;
    }
    std::string bytes = base64Decode(stored.substr(kMarker.size()));
    size_t size = bytes.size();
    // Without this test the subtractions below could wrap around. Exactly 40 bytes passes and
    // stands for an empty password.
    if (size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        cocos2d::log("GameConfig: the remembered password is damaged");
        return false;
    }
    const unsigned char* nonce = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t boxed = size - crypto_secretbox_NONCEBYTES;
    // The spare byte keeps the buffer from being empty when the password is.
    std::vector<unsigned char> clear(boxed - crypto_secretbox_MACBYTES + 1);
    if (crypto_secretbox_open_easy(clear.data(), nonce + crypto_secretbox_NONCEBYTES, boxed, nonce, key.bytes) != 0) {
        cocos2d::log("GameConfig: the remembered password cannot be read (wrong key or altered)");
        return false;
    }
    password.assign(reinterpret_cast<const char*>(clear.data()), boxed - crypto_secretbox_MACBYTES);
    sodium_memzero(clear.data(), clear.size());
    return true;
}
