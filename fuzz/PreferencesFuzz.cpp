// Any bytes as a saved store: prefs.json, then (after the first NUL byte, when there is one)
// prefs.json.bak. Loading never loses a file (a damaged one is set aside byte for byte), a save
// of what loaded reloads to the same values, and saving those again writes nothing new.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/engine/FrameWriter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

namespace {

using Platform::Storage;

// Storage in memory: the fuzzer runs thousands of loads a second, the disk would not.
class MemoryStorage final : public Storage {
public:
    std::map<std::string, std::string> blobs;
    int replaces = 0;

    bool Available(std::string*) override { return true; }
    Blob Read(const std::string& key) const override {
        const auto found = blobs.find(key);
        if (found == blobs.end()) return {};
        return {Blob::State::Found, found->second, {}};
    }
    bool Replace(const std::string& key, std::string_view bytes, std::string*) override {
        ++replaces;
        blobs[key] = std::string(bytes);
        return true;
    }
    bool Copy(const std::string& key, const std::string& copy, std::string*) override {
        blobs[copy] = blobs.at(key);
        return true;
    }
    bool Append(const std::string& key, std::string_view bytes, std::string*) override {
        blobs[key].append(bytes);
        return true;
    }
    std::string SetAside(const std::string& key, const std::string& suffix, std::string*) override {
        std::string aside = key + suffix;
        for (int n = 2; blobs.count(aside); ++n) aside = key + suffix + "-" + std::to_string(n);
        blobs[aside] = blobs.at(key);
        blobs.erase(key);
        return aside;
    }
    std::string Where(const std::string& key) const override { return key; }
};

using Type = Platform::StoredKey::Type;
constexpr Platform::StoredKey kKeys[] = {
    {"LEVEL", Type::Int}, {"LEVEL_PLAYED", Type::Int}, {"name", Type::Text}, {"", Type::Int}};

// Whether some blob other than the store's own files holds exactly these bytes.
bool KeptAside(const MemoryStorage& storage, const std::string& bytes) {
    for (const auto& [key, held] : storage.blobs)
        if (key != Platform::Preferences::kKey && key != Platform::Preferences::kBackupKey && held == bytes) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetSink([](std::string_view, void*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    MemoryStorage storage;
    const std::string main(input.substr(0, split));
    storage.blobs[Platform::Preferences::kKey] = main;
    if (split != std::string_view::npos)
        storage.blobs[Platform::Preferences::kBackupKey] = std::string(input.substr(split + 1));
    const std::map<std::string, std::string> before = storage.blobs;
    Platform::FrameWriter writer;

    Platform::Preferences first(storage, writer, kKeys);
    for (const auto& [key, bytes] : before)
        FUZZ_CHECK((storage.blobs.count(key) && storage.blobs.at(key) == bytes) || KeptAside(storage, bytes));
    FUZZ_CHECK(first.Flush());

    const std::size_t blobs = storage.blobs.size();
    Platform::Preferences second(storage, writer, kKeys);
    FUZZ_CHECK(storage.blobs.size() == blobs);  // nothing set aside: what was saved loads
    for (const Platform::StoredKey& key : kKeys) {
        const std::string name(key.name);
        FUZZ_CHECK(first.HasKey(name) == second.HasKey(name));
        FUZZ_CHECK(first.GetInt(name, -7) == second.GetInt(name, -7));
        FUZZ_CHECK(first.GetString(name, "?") == second.GetString(name, "?"));
    }
    const int replaces = storage.replaces;
    FUZZ_CHECK(second.Flush());
    FUZZ_CHECK(storage.replaces == replaces);  // the same values, to the byte
    return 0;
}
