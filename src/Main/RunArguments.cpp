#include "Main/RunArguments.h"

#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/UserDirs.h"

namespace {
// A development file of a few flags; anything much larger is not one.
constexpr size_t MAX_FILE_SIZE = 1 << 20;
} // namespace

std::string RunArguments::default_path() {
    return eng::Files::join(eng::UserDirs::user_data_dir(), FILE_NAME);
}

bool RunArguments::load(const std::string& path) {
    std::string text;
    if (const eng::Error err = eng::Files::read_all(path, text, MAX_FILE_SIZE); err != eng::OK) {
        // No file is the usual case of a player's run; anything else there is worth a word.
        if (err != eng::ERR_FILE_NOT_FOUND)
            eng::Console::printf_error("[Run Args] {}: {}", path,
                                       eng::Files::read_error_text(err, MAX_FILE_SIZE));
        file_.clear();
        loaded_ = false;
        return false;
    }
    return parse(text);
}

bool RunArguments::parse(std::string_view text) {
    loaded_ = file_.parse(text, FILE_NAME) == eng::OK;
    if (!loaded_)
        file_.clear();
    return loaded_;
}

bool RunArguments::get_flag(const std::string& key) const {
    const eng::Variant value = file_.get_value(SECTION, key);
    return value.is_bool() && value.as_bool();
}
