// Any bytes as a text folder: the language list, then the files of languages "a" and "b",
// split at the first two NUL bytes (a part that is not there is a missing file). Loading keeps
// only usable languages, and no formatted lookup of their texts grows past what a label needs;
// the quick reader of language files answers as the JSON parser does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "platform/desktop/FileStorage.h"
#include "platform/engine/FrameWriter.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SessionValue.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TextTable.h"

namespace {

namespace fs = std::filesystem;

// One scratch folder for the whole run, removed at exit.
struct Scratch {
    fs::path path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "pindrift-fuzz-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()));
        path = pattern;
        fs::create_directory(path / "text");
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void Put(const fs::path& file, std::optional<std::string_view> bytes) {
    std::error_code ec;
    fs::remove(file, ec);
    if (bytes) std::ofstream(file, std::ios::binary) << *bytes;
}

// The quick reader of language files reads what a JSON parser reads as a flat object of
// strings, the same texts, and declines the rest.
void CheckQuickReader(std::string_view text) {
    std::map<std::string, std::string, std::less<>> quick;
    const bool read = Platform::ReadFlatTexts(text, quick);
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    bool flat = doc.is_object() && !text.starts_with("\xEF\xBB\xBF");
    std::map<std::string, std::string, std::less<>> full;
    if (flat)
        for (const auto& [key, value] : doc.items()) {
            if (!value.is_string()) flat = false;
            else full.emplace(key, value.get<std::string>());
        }
    FUZZ_CHECK(read == flat);
    FUZZ_CHECK(quick == (read ? full : decltype(quick){}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetSink([](std::string_view, void*) {}, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::optional<std::string_view> parts[3];
    for (std::size_t i = 0; i < 3 && rest.data(); ++i) {
        const std::size_t end = i < 2 ? rest.find('\0') : std::string_view::npos;
        parts[i] = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (parts[1]) CheckQuickReader(*parts[1]);
    const fs::path folder = scratch.path / "text";
    Put(folder / "languages.json", parts[0]);
    Put(folder / "a.json", parts[1]);
    Put(folder / "b.json", parts[2]);

    const Platform::TextDataLoad load = Platform::LoadTextFolder(folder);
    if (!load.data) {
        FUZZ_CHECK(!load.problems.empty());
        return 0;
    }
    std::set<std::string> names;
    for (const Platform::LanguageTexts& language : load.data->languages) {
        FUZZ_CHECK(!language.language.name.empty() && !language.language.code.empty());
        FUZZ_CHECK(language.language.code.find_first_of("/.") == std::string::npos);
        FUZZ_CHECK(names.insert(language.language.name).second);
    }

    // Every text through the formatted lookup, as the level labels make it.
    Platform::SessionScope session;
    static Platform::Desktop::FileStorage storage(scratch.path / "prefs");
    static Platform::FrameWriter writer;
    static Platform::Preferences prefs(storage, writer, {});
    Platform::Preferences::SetCurrent(&prefs);
    Platform::Localization service([&load] { return load; });
    for (const Platform::LanguageTexts& language : load.data->languages) {
        FUZZ_CHECK(service.ChangeLanguage(language.language.name));
        for (const auto& [key, text] : language.texts) {
            const std::optional<std::string> shown = service.FormattedLookup(key, {"1234567"});
            if (shown) FUZZ_CHECK(shown->size() <= 255 * text.size());
        }
    }
    return 0;
}
