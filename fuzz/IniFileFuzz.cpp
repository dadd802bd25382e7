#include "engine/core/Console.h"
#include "engine/io/EncryptedText.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"
#include "engine/io/VariantText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace eng;

namespace {

constexpr const char* PASS = "fuzz pass";

const std::string& scratch_file() {
    static const std::string path = "/tmp/lantrens_ini_fuzz_" + std::to_string(::getpid());
    return path;
}

// Whatever parses must write a text that parses to the same text.
void check_round_trip(const IniFile& f) {
    const std::string text = f.to_text();
    IniFile again;
    if (again.parse(text) != OK || again.to_text() != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Console::set_quiet(true);
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    IniFile f;
    switch (data[0] % 4) {
    case 0: // plain text
        if (f.parse(input, "fuzz") == OK)
            check_round_trip(f);
        break;
    case 1: { // a single value
        Variant v;
        if (VariantText::parse(input, v) == OK) {
            Variant back;
            if (VariantText::parse(VariantText::to_text(v), back) != OK ||
                VariantText::to_text(back) != VariantText::to_text(v))
                std::abort();
        }
        break;
    }
    case 2: // the bytes of an encrypted file, as found on disk
        if (Files::write_atomic(scratch_file(), input) == OK &&
            f.load_encrypted_pass(scratch_file(), PASS) == OK)
            check_round_trip(f);
        break;
    default: { // a text sealed properly, so that decryption succeeds and the parser sees it
        static const EncryptedText::Salt salt = EncryptedText::random_salt();
        std::string sealed;
        if (EncryptedText::seal(input, PASS, salt, sealed) == OK &&
            Files::write_atomic(scratch_file(), sealed) == OK) {
            Error err = f.load_encrypted_pass(scratch_file(), PASS);
            if (err != OK && err != ERR_PARSE_ERROR)
                std::abort();
        }
        break;
    }
    }
    return 0;
}
