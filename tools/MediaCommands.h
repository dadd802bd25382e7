#pragma once

#include <string>

// `lantrens-tool media make [DIR] [--cache DIR]`: makes a source folder's media from its sources into
// the cache (MediaCache), as the game does when it starts on the folder; prints the folder that holds
// them. Status 1 when a file could not be made (each told on stderr).
int media_make(const std::string& content, const std::string& cache);
