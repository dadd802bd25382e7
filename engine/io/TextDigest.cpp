#include "engine/io/TextDigest.h"

#include <sodium.h>

namespace eng {

std::string TextDigest::hex(std::string_view text) {
    // sodium_init only fails without a source of randomness, which hashing does not use.
    static const int init = sodium_init();
    (void)init;
    unsigned char digest[HEX_SIZE / 2];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    std::string out(HEX_SIZE + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), digest, sizeof digest);
    out.pop_back();
    return out;
}

} // namespace eng
