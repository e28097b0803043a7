#pragma once
// The names of the events a run left in analytics.jsonl of a data folder, in order.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

inline std::vector<std::string> EventNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("\"name\":\"") + 8;
        names.push_back(line.substr(at, line.find('"', at) - at));
    }
    return names;
}

}  // namespace TestSupport
