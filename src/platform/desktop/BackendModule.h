#pragma once
// Loads a module of backends (a shared object with the BackendTable entry point) at run time.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace Platform::Desktop {

// The table of the first of `candidates` that exists and loads; nullptr with the reason (every
// place looked at, or the loader's own words) in *error. A module, once loaded, stays loaded, and
// asking again answers the same table.
const BackendTable* LoadBackendModule(const std::vector<std::filesystem::path>& candidates, std::string* error);

}  // namespace Platform::Desktop
