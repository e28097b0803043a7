/*
 * Turns the engine's storage calls into reads and writes of whole entries: copying, appending and
 * setting aside each fetch the old value, then hand Set a complete new one and pass its refusal
 * on. Callers see unprefixed keys throughout.
 */
#include "platform/web/KeyValueStorage.h"

namespace Platform::Web {

namespace {

// A caller that passes no error string simply gets no reason.
void Say(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

KeyValueStorage::KeyValueStorage(KeyValueStore& store, std::string prefix, std::string name)
    : store_(store), prefix_(std::move(prefix)), name_(std::move(name)) {}

bool KeyValueStorage::Available(std::string* why) { return store_.Usable(why); }

Storage::Blob KeyValueStorage::Read(const std::string& key) const {
    std::optional<std::string> value = store_.Get(Entry(key));
    // An entry holding an empty text still counts as Found.
    if (!value) return {};
    return {Blob::State::Found, std::move(*value), {}};
}

bool KeyValueStorage::Replace(const std::string& key, std::string_view bytes, std::string* error) {
    return store_.Set(Entry(key), bytes, error);
}

bool KeyValueStorage::Copy(const std::string& key, const std::string& copy, std::string* error) {
    const std::optional<std::string> value = store_.Get(Entry(key));
    if (!value) {
        Say(error, Where(key) + " holds nothing");
        return false;
    }
    return store_.Set(Entry(copy), *value, error);
}

bool KeyValueStorage::Append(const std::string& key, std::string_view bytes, std::string* error) {
    // A missing entry starts empty, so the first append creates it.
    std::string value = store_.Get(Entry(key)).value_or("");
    value.append(bytes);
    return store_.Set(Entry(key), value, error);
}

std::string KeyValueStorage::SetAside(const std::string& key, const std::string& suffix, std::string* error) {
    const std::optional<std::string> value = store_.Get(Entry(key));
    if (!value) {
        Say(error, Where(key) + " holds nothing");
        return "";
    }
    std::string aside = key + suffix;
    // Earlier copies are kept: with suffix ".bad", "prefs.json.bad" is tried first, then
    // "prefs.json.bad-2", "-3" and so on.
    for (int n = 2; store_.Get(Entry(aside)); ++n) aside = key + suffix + "-" + std::to_string(n);
    // The original goes only after its copy is stored, so a refusal loses nothing.
    if (!store_.Set(Entry(aside), *value, error)) return "";
    store_.Remove(Entry(key));
    return aside;
}

std::string KeyValueStorage::Where(const std::string& key) const { return name_ + " " + Entry(key); }

}  // namespace Platform::Web
