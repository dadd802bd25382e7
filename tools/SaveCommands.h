#pragma once

#include <string>

// `lantrens-tool save dump FILE`: a save file as JSON, sections in order, each an object of its keys.
int save_dump(const std::string& file);
