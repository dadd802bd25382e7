#pragma once

#include <string>

// `lantrens-tool catalogue build ROOT [-o OUT]`: scans ROOT/assets into the asset catalogue, written to
// OUT (default ROOT/catalogue.ini).
int catalogue_build(const std::string& root, const std::string& out);
