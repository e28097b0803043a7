#pragma once
// Storage kept in a key-value store of whole texts, as a browser keeps its local storage: each of
// the game's keys ("prefs.json", "analytics.jsonl", ...) is one entry under a prefix, so other pages
// of the same site keep theirs. A store writes an entry whole or refuses it (its quota is full, the
// player turned storage off), so a replace is never half done; a refusal is answered with the
// browser's reason, which the callers log.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Backend.h"

namespace Platform::Web {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // Whether the store can be used at all; false with the reason.
    virtual bool Usable(std::string* why) const = 0;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // False with the reason when the store refuses; the entry then keeps what it held.
    virtual bool Set(const std::string& key, std::string_view value, std::string* error) = 0;
    virtual void Remove(const std::string& key) = 0;
};

class KeyValueStorage final : public Storage {
public:
    // name says where the store is, for log lines ("the browser's local storage").
    KeyValueStorage(KeyValueStore& store, std::string prefix, std::string name);

    bool Available(std::string* why) override;
    Blob Read(const std::string& key) const override;
    bool Replace(const std::string& key, std::string_view bytes, std::string* error) override;
    bool Copy(const std::string& key, const std::string& copy, std::string* error) override;
    bool Append(const std::string& key, std::string_view bytes, std::string* error) override;
    std::string SetAside(const std::string& key, const std::string& suffix, std::string* error) override;
    std::string Where(const std::string& key) const override;

private:
    std::string Entry(const std::string& key) const { return prefix_ + key; }

    KeyValueStore& store_;
    std::string prefix_;
    std::string name_;
};

}  // namespace Platform::Web
