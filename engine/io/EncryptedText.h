#pragma once

#include "engine/core/Error.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Pass-phrase encryption of a text file. Layout: the magic "\x89LNTENC", a format version byte, the
// salt of the key derivation, the nonce, then the XChaCha20-Poly1305 ciphertext with its tag; the
// header is authenticated with the text. Keys come from argon2id and are cached for the whole run by
// (pass phrase, salt), since one derivation costs tens of milliseconds.
class EncryptedText {
public:
    static constexpr size_t SALT_BYTES = 16;
    using Salt = std::array<uint8_t, SALT_BYTES>;

    // Whether data starts like an encrypted file (plain text never does: the magic is not UTF-8).
    static bool has_magic(std::string_view data);
    static Salt random_salt();

    static Error seal(std::string_view plain, std::string_view pass, const Salt& salt, std::string& out);
    // ERR_FILE_UNRECOGNIZED without the magic; ERR_FILE_CORRUPT when the file is damaged, truncated,
    // of an unknown version or sealed with another pass phrase. On success also gives the salt.
    static Error open(std::string_view data, std::string_view pass, std::string& plain, Salt& salt);
    // Derives and caches the key of an encrypted file's salt, so that its open later does not wait for
    // the derivation (which may run on another thread meanwhile: an open waits for it to end). Nothing
    // for data that is not an encrypted file.
    static void prepare_key(std::string_view data, std::string_view pass);
};

} // namespace eng
