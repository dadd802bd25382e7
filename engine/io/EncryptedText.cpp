/*
 * Seals text under a pass phrase into one self-contained block and opens it again. seal() and
 * open() both get their key from derive_key(), whose cache is shared by the whole process and
 * guarded by one mutex; prepare_key() fills that cache ahead of an open. The clear header is
 * passed to the cipher as associated data, so a change to its version, salt or nonce makes opening
 * fail just as changed ciphertext does. Outputs are assigned only on success.
 */
#include "engine/io/EncryptedText.h"

#include <sodium.h>

#include <cstring>
#include <map>
#include <mutex>

namespace eng {

namespace {

constexpr char MAGIC[] = "\x89LNTENC";
// Leaves out the literal's closing zero: one byte for \x89 and six letters make 7.
constexpr size_t MAGIC_BYTES = sizeof MAGIC - 1;
constexpr uint8_t VERSION = 1;
constexpr size_t NONCE_BYTES = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t KEY_BYTES = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t TAG_BYTES = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// 7 + 1 + 16 + 24 = 48 bytes; with the 16-byte tag, even an empty text takes 64.
constexpr size_t HEADER_BYTES = MAGIC_BYTES + 1 + EncryptedText::SALT_BYTES + NONCE_BYTES;
constexpr size_t KEY_CACHE_LIMIT = 64;

// The header spells the size out without including sodium, so the two must be held equal here.
static_assert(EncryptedText::SALT_BYTES == crypto_pwhash_SALTBYTES);

using Key = std::array<unsigned char, KEY_BYTES>;

bool init_sodium() {
    // The static runs the initialisation once, even with several threads. sodium_init() returns 1
    // when already done, which also counts as success.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Fuzz builds derive keys at the lowest cost so that every input can carry its own salt; the
// setting exists only in those builds, whose files no other build reads.
#ifdef LANTRENS_FUZZ_BUILD
constexpr unsigned long long OPS_LIMIT = crypto_pwhash_OPSLIMIT_MIN;
constexpr size_t MEM_LIMIT = crypto_pwhash_MEMLIMIT_MIN;
#else
// The costs are not stored in the file: changing either one gives other keys, and files sealed
// before would no longer open.
constexpr unsigned long long OPS_LIMIT = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MEM_LIMIT = crypto_pwhash_MEMLIMIT_INTERACTIVE;
#endif

bool derive_key(std::string_view pass, const EncryptedText::Salt& salt, Key& key) {
    static std::mutex mutex;
    // Keyed by a hash of the pass phrase, so the cache holds no copy of it.
    static std::map<std::string, Key> cache;
    // The id is a fixed-length hash followed by the salt, so two different pairs cannot run
    // together into the same bytes.
    std::string id(crypto_generichash_BYTES + salt.size(), '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(id.data()), crypto_generichash_BYTES,
                       reinterpret_cast<const unsigned char*>(pass.data()), pass.size(), nullptr, 0);
    std::memcpy(id.data() + crypto_generichash_BYTES, salt.data(), salt.size());
    // Held through the derivation as well, so a second caller with the same pair waits and then
    // finds the key instead of deriving it again. Callers with other pairs wait too.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(id); it != cache.end()) {
        key = it->second;
        return true;
    }
    if (crypto_pwhash(key.data(), key.size(), pass.data(), pass.size(), salt.data(), OPS_LIMIT, MEM_LIMIT,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    // The 65th key empties the whole cache; dropped keys are simply derived again when needed.
    if (cache.size() >= KEY_CACHE_LIMIT)
        cache.clear();
    cache.emplace(std::move(id), key);
    return true;
}

} // namespace

bool EncryptedText::has_magic(std::string_view data) {
    return data.size() >= MAGIC_BYTES && std::memcmp(data.data(), MAGIC, MAGIC_BYTES) == 0;
}

EncryptedText::Salt EncryptedText::random_salt() {
    init_sodium();
    Salt salt;
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

Error EncryptedText::seal(std::string_view plain, std::string_view pass, const Salt& salt, std::string& out) {
    if (!init_sodium())
        return ERR_UNAVAILABLE;
    Key key;
    if (!derive_key(pass, salt, key))
        return ERR_UNAVAILABLE;
    std::string data(HEADER_BYTES + plain.size() + TAG_BYTES, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    std::memcpy(bytes, MAGIC, MAGIC_BYTES);
    bytes[MAGIC_BYTES] = VERSION;
    std::memcpy(bytes + MAGIC_BYTES + 1, salt.data(), salt.size());
    unsigned char* nonce = bytes + MAGIC_BYTES + 1 + salt.size();
    // The salt, and so the key, may be the same from one seal to the next. The nonce must not
    // repeat under one key, and 24 random bytes are long enough to be drawn without a counter.
    randombytes_buf(nonce, NONCE_BYTES);
    unsigned long long written = 0;
    // The first 48 bytes are authenticated here, so the header must be complete by now.
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytes + HEADER_BYTES, &written,
                                               reinterpret_cast<const unsigned char*>(plain.data()),
                                               plain.size(), bytes, HEADER_BYTES, nullptr, nonce, key.data());
    // Wipes this copy only; the cached key stays for later calls.
    sodium_memzero(key.data(), key.size());
    data.resize(HEADER_BYTES + written);
    out = std::move(data);
    return OK;
}

void EncryptedText::prepare_key(std::string_view data, std::string_view pass) {
    if (!has_magic(data) || data.size() < HEADER_BYTES + TAG_BYTES || !init_sodium())
        return;
    Salt salt;
    std::memcpy(salt.data(), data.data() + MAGIC_BYTES + 1, salt.size());
    Key key;
    // The key itself is not wanted here, only its entry in the cache.
    if (derive_key(pass, salt, key))
        sodium_memzero(key.data(), key.size());
}

Error EncryptedText::open(std::string_view data, std::string_view pass, std::string& plain, Salt& salt) {
    if (!has_magic(data))
        return ERR_FILE_UNRECOGNIZED;
    // has_magic() vouches for 7 bytes only, so the length is tested before the version byte is
    // read.
    if (data.size() < HEADER_BYTES + TAG_BYTES || static_cast<uint8_t>(data[MAGIC_BYTES]) != VERSION)
        return ERR_FILE_CORRUPT;
    if (!init_sodium())
        return ERR_UNAVAILABLE;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    Salt file_salt;
    std::memcpy(file_salt.data(), bytes + MAGIC_BYTES + 1, file_salt.size());
    const unsigned char* nonce = bytes + MAGIC_BYTES + 1 + file_salt.size();
    Key key;
    if (!derive_key(pass, file_salt, key))
        return ERR_UNAVAILABLE;
    std::string text(data.size() - HEADER_BYTES - TAG_BYTES, '\0');
    unsigned long long read = 0;
    int r = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(text.data()), &read, nullptr, bytes + HEADER_BYTES,
        data.size() - HEADER_BYTES, bytes, HEADER_BYTES, nonce, key.data());
    sodium_memzero(key.data(), key.size());
    // The tag check cannot tell a wrong pass phrase from damaged bytes, so both give the same
    // error.
    if (r != 0)
        return ERR_FILE_CORRUPT;
    text.resize(read);
    plain = std::move(text);
    salt = file_salt;
    return OK;
}

} // namespace eng
