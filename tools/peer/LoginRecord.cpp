/*
 * Decodes the login request that the hall receives. The form field is extracted and unescaped, its
 * prefix removed, the rest deciphered with the shared key, and the resulting text cut into five
 * fields by the two-digit lengths in its header. Each stage that can fail sets error and returns
 * false. The form and digest helpers are also used by the hall server.
 */
#include "peer/LoginRecord.h"

#include "common/MessageCipher.h"
#include "peer/WireText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <openssl/evp.h>

namespace qixpeer {

namespace {

// An array rather than a pointer, so sizeof gives its length; the 1 subtracted at each use is the
// terminating NUL.
const char kPayloadPrefix[] = "vrdjk";

// Reads two digits as a number, "05" giving 5. The caller makes sure that both positions exist.
bool readLength(const std::string& text, size_t at, size_t& out)
{
    if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
        return false;
    }
    out = static_cast<size_t>((text[at] - '0') * 10 + (text[at + 1] - '0'));
    return true;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the searched text
        // cannot loop forever.
        at += to.size();
    }
    return text;
}

} // namespace

std::string percentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An incomplete or non-hex escape is copied as it stands. A "+" is kept too, not turned
        // into a space, because the login payload can contain it.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string formValue(const std::string& body, const std::string& name)
{
    for (const std::string& pair : splitText(body, '&')) {
        const size_t eq = pair.find('=');
        // The first pair with the name wins. A missing field and an empty one both yield "".
        if (eq != std::string::npos && pair.compare(0, eq, name) == 0 && eq == name.size()) {
            return percentDecode(pair.substr(eq + 1));
        }
    }
    return "";
}

bool parseLoginRecord(const std::string& plain, LoginRecord& out, std::string& error)
{
    // The header is the "1" plus five lengths of two digits, 11 characters, so this check also
    // keeps the reads below in range.
    if (plain.size() < 11 || plain[0] != '1') {
        error = "record header missing";
        return false;
    }
    size_t lengths[5];
    size_t total = 11;
    for (int i = 0; i < 5; ++i) {
        if (!readLength(plain, 1 + 2 * static_cast<size_t>(i), lengths[i])) {
            error = "record length is not two digits";
            return false;
        }
        total += lengths[i];
    }
    if (lengths[1] != 32 || lengths[2] != 5 || lengths[3] != 32) {
        error = "record field lengths are not 32, 05 and 32";
        return false;
    }
    // The lengths must account for the whole text: an account of 6 and a guid of 36 need 11 + 6 +
    // 32 + 5 + 32 + 36 = 122 characters.
    if (total != plain.size()) {
        error = "record lengths give " + std::to_string(total) + " characters, record has " +
                std::to_string(plain.size());
        return false;
    }
    // Same order as the lengths in the header. Nothing is written to out until all checks have
    // passed.
    std::string* fields[5] = {&out.account, &out.passwordDigest, &out.version, &out.machineDigest, &out.guid};
    size_t at = 11;
    for (int i = 0; i < 5; ++i) {
        *fields[i] = plain.substr(at, lengths[i]);
        at += lengths[i];
    }
    return true;
}

bool decodeLoginBody(const std::string& body, const std::string& loginKey, LoginRecord& out, std::string& error)
{
    // The client writes "+" as "%2b"; any further escaping of the value is undone as well.
    std::string payload = replaceAll(replaceAll(formValue(body, "p"), "%2b", "+"), "%2B", "+");
    if (payload.compare(0, sizeof kPayloadPrefix - 1, kPayloadPrefix) != 0) {
        error = "payload does not start with its prefix";
        return false;
    }
    payload.erase(0, sizeof kPayloadPrefix - 1);
    const std::string plain = decryptMessage(payload, loginKey);
    // This text is the cipher's failure marker, not a record.
    if (plain == "false_false") {
        error = "payload does not decipher";
        return false;
    }
    return parseLoginRecord(plain, out, error);
}

std::string md5UpperHex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // Two hex digits and the terminating NUL. The 16 bytes of an MD5 give 32 characters, the
        // digest length parseLoginRecord() demands.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace qixpeer
