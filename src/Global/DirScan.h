#pragma once

#include <map>
#include <string>
#include <vector>

// Lists files by extension for developer tools.
class DirScan {
public:
    // Name (file name without extension) to path of every file under the folder, recursively, whose
    // extension is one of the given ones ("png" or ".png"). An import record ("a.png.import") stands
    // for its source file when that is absent, as in a built game. Later files win on equal names.
    static std::map<std::string, std::string> get_exported_files(const std::string& folder,
                                                                 const std::vector<std::string>& extensions);
};
