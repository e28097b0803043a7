/*
 * Keeps the registered languages and answers text lookups in the current one, loading lazily: Load
 * runs the source once, and SetUp adds the choice of a default whenever current_ is null. Both
 * ways of switching, ChangeLanguage and SelectDefault, end in Change, which stores the preference,
 * refreshes the registered labels and raises LanguageChanged. current_ points into languages_,
 * which Load fills once, so it stays valid as long as the service. Lookups may therefore trigger a
 * language change, with its label refreshes and event, before they answer.
 */
#include "platform/locale/Localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SessionValue.h"
#include "platform/locale/TextLabel.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiText.h"

namespace Platform {
namespace {

// Not owned: SetCurrent stores the pointer, and the destructor clears it when it still names the
// dying service.
SessionValue<Localization*> g_current;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Whether every brace of text belongs to a "{0}": the formatter then writes the text with each of
// them replaced by the first argument, which is done here without it (every level shows one).
bool OnlyFirstFields(std::string_view text) {
    // "Level {0}" passes. "{{0}}" fails at its first brace, because the three characters there are
    // "{{0", and a lone '}' fails too; such texts are left to the formatter.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '}') return false;
        if (text[at] != '{') continue;
        if (text.compare(at, 3, "{0}") != 0) return false;
        at += 2;
    }
    return true;
}

// A label needs no width or precision near this; a translation asking for {0:>2000000000} would
// cost the formatter minutes and gigabytes.
constexpr unsigned kMaxFormatNumber = 255;

// True when every number inside the text's replacement fields (index, width, precision, nested
// fields too) is at most kMaxFormatNumber. Doubled braces are literal text.
bool FormatDemandIsBounded(std::string_view text) {
    // How many replacement fields enclose the current character. Digits at depth 0 are plain text,
    // so "Win 5000 coins" passes; "{0:{1}}" reaches depth 2.
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (depth == 0) {
            if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
                ++i;
            } else if (c == '{') {
                depth = 1;
            }
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c >= '0' && c <= '9') {
            // Checked after each digit, so the number cannot overflow however long the run is.
            // "{0:>300}" passes the index 0, then reads 3, 30, 300 and is refused.
            unsigned number = 0;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
                number = number * 10 + static_cast<unsigned>(text[i] - '0');
                if (number > kMaxFormatNumber) return false;
            }
            // The digit loop stopped one past the number; stepping back lets the outer ++i land on
            // that character, which may be the closing brace.
            --i;
        }
    }
    return true;
}

}  // namespace

// Only keeps the source. No text is read until the first Load.
Localization::Localization(Source source) : source_(std::move(source)) {}

Localization::~Localization() {
    // A label may outlive the service, so it must not keep a pointer to it.
    for (TextLabel* label : labels_) label->service_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

Localization& Localization::Current() {
    if (!g_current) Log::Fatal("Localization::Current() with no texts set: the session sets them");
    return *g_current;
}

void Localization::SetCurrent(Localization* service) { g_current = service; }

Localization::Source Localization::FolderSource(std::filesystem::path folder) {
    return [folder = std::move(folder)] { return LoadTextFolder(folder); };
}

bool Localization::Load() {
    // loaded_ is set before the source runs, so a source that fails is not asked again at the next
    // lookup.
    if (!loaded_) {
        loaded_ = true;
        TextDataLoad load = source_ ? source_() : TextDataLoad{};
        for (const std::string& problem : load.problems) Log::Line("Localization: " + problem);
        if (load.data) languages_ = std::move(load.data->languages);
        for (const LanguageTexts& l : languages_) names_.push_back(l.language);
    }
    if (languages_.empty() && !reportedNoData_) {
        reportedNoData_ = true;
        Log::Line("Localization: no languages are registered; texts stay empty");
    }
    return !languages_.empty();
}

bool Localization::SetUp() {
    if (!Load()) return false;
    // Also true after a change to an unregistered name, which is how the next lookup comes back to
    // the default.
    if (!current_) SelectDefault();
    return true;
}

const std::vector<Language>& Localization::Languages() {
    SetUp();
    return names_;
}

const Language* Localization::CurrentLanguage() const { return current_ ? &current_->language : nullptr; }

const LanguageTexts* Localization::Find(std::string_view name) const {
    for (const LanguageTexts& l : languages_)
        if (l.language.name == name) return &l;
    return nullptr;
}

// Tries the preferred name, then "English", then the first language listed. Needs a non-empty
// languages_, which SetUp has checked. Each miss logs a line, so "English" is not tried twice when
// it was the preferred name.
void Localization::SelectDefault() {
    const std::string wanted = Preferences::Current().GetString(kDefaultLanguagePref, kFallbackDefault);
    if (Change(wanted)) return;
    // A default that names no registered language would leave every text empty.
    if (wanted != kFallbackDefault && Change(kFallbackDefault)) return;
    Change(languages_.front().language.name);
}

std::optional<std::string> Localization::Lookup(std::string_view key) {
    if (!SetUp()) {
        Log::Line("Localization: no texts to look up " + Quoted(key) + " in");
        return std::nullopt;
    }
    // Selecting the default runs label refreshes and listeners; one of them may itself have
    // changed to an unregistered name, leaving no language here.
    if (!current_) return std::nullopt;
    const auto it = current_->texts.find(key);
    if (it == current_->texts.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Localization::FormattedLookup(std::string_view key, const std::vector<std::string>& args) {
    const std::optional<std::string> text = Lookup(key);
    // An empty text counts as no text here, while Lookup returns it as an empty string.
    if (!text || text->empty()) return std::nullopt;
    if (!FormatDemandIsBounded(*text)) {
        Log::Line("Localization: the text of " + Quoted(key) + " cannot be formatted: it asks for a number above " +
                  std::to_string(kMaxFormatNumber) + " in a placeholder");
        return std::nullopt;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& a : args) store.push_back(a);
    // The text is known only at run time, so a bad specifier or an index past the arguments shows
    // up as an exception.
    try {
        return fmt::vformat(*text, store);
    } catch (const fmt::format_error& e) {
        Log::Line("Localization: the text of " + Quoted(key) + " cannot be formatted: " + e.what());
        return std::nullopt;
    }
}

// `out` is cleared first, so neither key nor args may view into it.
bool Localization::FormatInto(std::string& out, std::string_view key, std::initializer_list<std::string_view> args) {
    out.clear();
    if (!SetUp()) {
        Log::Line("Localization: no texts to look up " + Quoted(key) + " in");
        return false;
    }
    if (!current_ || args.size() > 4) return false;
    const auto it = current_->texts.find(key);
    if (it == current_->texts.end() || it->second.empty()) return false;
    const std::string_view* a = args.begin();
    const std::string_view none;
    const std::string_view a0 = args.size() > 0 ? a[0] : none, a1 = args.size() > 1 ? a[1] : none,
                           a2 = args.size() > 2 ? a[2] : none, a3 = args.size() > 3 ? a[3] : none;
    const std::string_view text = it->second;
    if (args.size() > 0 && OnlyFirstFields(text)) {
        // Copies the text up to each field, then the argument, then skips the three characters of
        // "{0}". With "Level {0}!" and "7": field is 6, "Level " and "7" are appended, at becomes
        // 9, and the last pass appends "!" and returns.
        for (std::size_t at = 0;;) {
            const std::size_t field = text.find('{', at);
            out.append(text.substr(at, field == std::string_view::npos ? std::string_view::npos : field - at));
            if (field == std::string_view::npos) return true;
            out.append(a0);
            at = field + 3;
        }
    }
    try {
        // Arguments past the count given stay out of reach, as with FormattedLookup.
        switch (args.size()) {
            case 0: fmt::vformat_to(std::back_inserter(out), it->second, fmt::make_format_args()); break;
            case 1: fmt::vformat_to(std::back_inserter(out), it->second, fmt::make_format_args(a0)); break;
            case 2: fmt::vformat_to(std::back_inserter(out), it->second, fmt::make_format_args(a0, a1)); break;
            case 3: fmt::vformat_to(std::back_inserter(out), it->second, fmt::make_format_args(a0, a1, a2)); break;
            default: fmt::vformat_to(std::back_inserter(out), it->second, fmt::make_format_args(a0, a1, a2, a3));
        }
    } catch (const fmt::format_error& e) {
        // The formatter may have written the part ahead of the bad field; a failed call must leave
        // `out` empty.
        out.clear();
        Log::Line("Localization: the text of " + Quoted(key) + " cannot be formatted: " + e.what());
        return false;
    }
    return true;
}

bool Localization::ChangeLanguage(std::string_view name) {
    // Load and not SetUp: selecting the default first would store a preference and raise an event
    // for a language about to be replaced.
    if (!Load()) return false;
    return Change(name);
}

bool Localization::Change(std::string_view name) {
    // Assigned before the check, so an unknown name leaves no language current.
    current_ = Find(name);
    if (!current_) {
        Log::Line("Localization: " + Quoted(name) + " is not a registered language");
        return false;
    }
    initialised_ = true;
    // A copy, since a refresh or listener may change the language again and move or null current_
    // before the event is raised.
    const Language language = current_->language;
    Preferences::Current().SetString(kApplicationLanguagePref, language.name);
    UiText::SetDefaultLanguage(language.code);
    // A copy: a refresh may make or destroy labels.
    const std::vector<TextLabel*> labels = labels_;
    // A label unregistered by an earlier refresh is no longer in labels_, so its old pointer is
    // compared but not followed.
    for (TextLabel* label : labels)
        if (std::find(labels_.begin(), labels_.end(), label) != labels_.end()) label->Refresh();
    // Raised last, so listeners find the preference stored and the labels refreshed.
    LanguageChanged.Raise(language);
    return true;
}

void Localization::SetNextScene(std::function<void()> open, float delaySeconds) {
    nextScene_ = std::move(open);
    // A negative delay counts as none.
    nextSceneDelay_ = std::max(0.0f, delaySeconds);
}

void Localization::MoveToNextScene() {
    if (!nextScene_) {
        Log::Line("Localization: no next scene is configured to move on to");
        return;
    }
    Tweens::Current().DelayedCall(nextSceneDelay_, nextScene_, /*realTime=*/true);
}

void Localization::Register(TextLabel& label) {
    // A second entry would refresh the label twice at each change.
    if (std::find(labels_.begin(), labels_.end(), &label) == labels_.end()) labels_.push_back(&label);
}

// May be called from within a refresh, because Change walks a copy of the list.
void Localization::Unregister(TextLabel& label) { std::erase(labels_, &label); }

}  // namespace Platform
