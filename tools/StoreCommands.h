#pragma once

#include <string>

// `lantrens-tool store`: the persistent store as plain text, and changes written as the game writes
// them. An empty path means the store in the player's documents folder.
int store_dump(const std::string& file);
int store_set(const std::string& file, const std::string& section, const std::string& key,
              const std::string& value_text);
