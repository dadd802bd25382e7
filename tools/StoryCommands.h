#pragma once

#include <string>
#include <vector>

// The work of "lantrens-tool story ...". Each returns the exit status: 0 success, 1 errors in the input.
// Diagnostics go to stderr as "path:line: message".

// Compiles a story script into its stored tree; a script with errors writes nothing.
int story_compile(const std::string& in, const std::string& out);
// The authors' check (StoryLint) of content folders, scripts or folders of scripts; with no input, the
// content folder, its media looked up in the built resources when they are there. Media are looked up
// under `media` when it is given. Findings go to stderr as text, or to stdout as JSON.
int story_check(const std::vector<std::string>& inputs, const std::string& media, bool json);
// Prints the tree of a script or of a stored tree as one JSON object.
int story_dump(const std::string& file);
// Compares every story's tree shape across the locales under root/stories.
int story_shape(const std::string& root);
