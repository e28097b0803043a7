// The browser's system services, its local storage, the page's address options and questions.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/web/BrowserDisplay.h"
#include "platform/web/BrowserGlue.h"
#include "platform/web/KeyValueStorage.h"
#include "platform/web/LanguageTag.h"
#include "platform/web/WebBackends.h"

namespace Platform::Web {

namespace {

// A text the page allocated, freed once read; none for a null pointer.
std::optional<std::string> Take(char* text, int length = -1) {
    if (!text) return std::nullopt;
    // A negative length means the text ends at its NUL; a given length keeps zero bytes inside a
    // value. A non-null pointer with length 0 yields an empty string, which is not the same as
    // none.
    std::string out = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
    std::free(text);
    return out;
}

class BrowserServices final : public SystemServices {
public:
    bool SetClipboardText(const std::string& text) override { return pd_clipboard(text.c_str()) != 0; }
    bool OpenUrl(const std::string& url) override {
        // Web addresses only: no script or data address is ever opened from the game.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
        return pd_open_url(url.c_str()) != 0;
    }
    // With no language from the page, the empty tag gives an empty locale.
    std::string PreferredLocale() const override { return LocaleFromLanguageTag(Take(pd_language()).value_or("")); }
    std::string MachineId() const override { return Take(pd_machine_id()).value_or(""); }
};

class LocalStorageStore final : public KeyValueStore {
public:
    bool Usable(std::string* why) const override {
        // The page answers with a text only when something is wrong, so a null pointer means the
        // store can be used. The caller may pass a null why.
        const std::optional<std::string> problem = Take(pd_store_problem());
        if (problem && why) *why = *problem;
        return !problem;
    }
    std::optional<std::string> Get(const std::string& key) const override {
        int length = 0;
        char* bytes = pd_store_get(key.c_str(), &length);
        // For a null pointer Take never looks at length, so a missing key comes back as none while
        // an empty entry comes back as an empty string.
        return Take(bytes, length);
    }
    bool Set(const std::string& key, std::string_view value, std::string* error) override {
        const std::optional<std::string> refused =
            Take(pd_store_set(key.c_str(), value.data(), static_cast<int>(value.size())));
        if (refused && error) *error = *refused;
        return !refused;
    }
    void Remove(const std::string& key) override { pd_store_remove(key.c_str()); }
};

// The store outlives every storage made on it: one page, one local storage.
LocalStorageStore g_localStorage;

std::function<std::string(const std::string&)> g_answer;
// Owns the last answer, so that the pointer pd_answer returns stays valid after the call, until
// the next question replaces it.
std::string g_answered;

}  // namespace

std::unique_ptr<SystemServices> OpenSystemServices() { return std::make_unique<BrowserServices>(); }

std::unique_ptr<Storage> OpenStorage() {
    return std::make_unique<KeyValueStorage>(g_localStorage, "pindrift/", "the browser's local storage, key");
}

std::unique_ptr<Display> OpenDisplay() { return std::make_unique<BrowserDisplay>(); }

std::optional<std::string> PageOption(const std::string& name) { return Take(pd_page_option(name.c_str())); }

double PageMilliseconds() { return pd_now(); }

void AnswerQuestions(std::function<std::string(const std::string&)> answer) {
    // Stored before the page is told to start, so a question asked at once already finds its
    // function.
    g_answer = std::move(answer);
    pd_answer_questions();
}

}  // namespace Platform::Web

// C linkage and the keep-alive mark leave this exported under its plain name for the page's
// script, though no C++ code calls it. A null question is taken as an empty one, and without an
// answer function the reply is empty.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pd_answer(const char* question) {
    using namespace Platform::Web;
    g_answered = g_answer ? g_answer(question ? question : "") : "";
    return g_answered.c_str();
}
