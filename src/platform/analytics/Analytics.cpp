/*
 * Turns analytics events into lines of JSON and appends them to a storage key in batches. LogEvent
 * builds each line in a scratch buffer, closes it with a tail that MakeTail prepared from the user
 * id and properties, and adds it to the held text. Flush writes that text out when the next line
 * would not fit, when the engine's clock finds it old enough, or on Settle and destruction. A
 * failed write switches to writing each event at once, until one succeeds. The helpers above the
 * class do the escaping, UTF-8 checking and number formatting.
 */
#include "platform/analytics/Analytics.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/analytics/Sha256.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

namespace Platform {

namespace {
// Only the pointer is kept here: nothing in these functions deletes the service, so whoever sets
// it keeps it alive while it is in use.
SessionValue<AnalyticsService*> g_current;

void AppendUtcNow(std::string& out) {
    // The text changes once a second, and quick play logs several events a second.
    struct Stamp {
        // No current time equals -1, so the first call on each thread formats its own text.
        std::time_t at = -1;
        char text[32];
        std::size_t size = 0;
    };
    // One stamp per thread, so the cached text needs no lock.
    thread_local Stamp last;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // Compared for inequality, not order, so a wall clock set back also renews the text.
    if (now != last.at) {
        std::tm tm{};
        gmtime_r(&now, &tm);
        last.size = std::strftime(last.text, sizeof last.text, "%Y-%m-%dT%H:%M:%SZ", &tm);
        last.at = now;
    }
    out.append(last.text, last.size);
}

// The length of the UTF-8 sequence that starts at s[i], or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n;
    unsigned min;
    unsigned code;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only start an overlong form of an ASCII character, and nothing above
    // 0xF4 stays within U+10FFFF, so those leads are refused. For E2 82 AC, n is 3 and code starts
    // at 2, then becomes 0x82 and 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80, code = c & 0x1Fu;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800, code = c & 0x0Fu;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000, code = c & 0x07u;
    else return 0;
    // Checked before the loop, so a sequence cut off by the end of the text is never read past it.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogate halves are
    // not characters in UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}
}  // namespace

// Throws partway on invalid UTF-8, with the opening quote and earlier characters already in out.
// Callers must discard or cut back what was added: MakeTail resizes, SetUserProperty builds a
// local text, and LogEvent clears its line on the next call.
void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        // Printable ASCII that needs no escape goes in as one run.
        std::size_t plain = i;
        while (plain < s.size()) {
            const unsigned char p = static_cast<unsigned char>(s[plain]);
            if (p < 0x20 || p >= 0x80 || p == '"' || p == '\\') break;
            ++plain;
        }
        if (plain > i) {
            out.append(s.data() + i, plain - i);
            i = plain;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    const std::size_t n = Utf8Length(s, i);
                    if (n == 0) throw std::runtime_error("invalid UTF-8 at byte " + std::to_string(i) + " of a text");
                    out.append(s.substr(i, n));
                    i += n;
                    // i has already moved past the whole sequence, so the single step after the
                    // switch must be skipped.
                    continue;
                }
        }
        ++i;
    }
    out += '"';
}

// As JSON numbers are usually written: the shortest digits that read back the same value, plain
// between 1e-5 and 1e15 (a whole number gets ".0"), else with an exponent of at least two digits.
void AppendJsonNumber(std::string& out, double value) {
    // JSON has no way to write NaN or an infinity.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Whole numbers below 1e15 (counts, the usual 1) are exact in a double: their shortest digits
    // are the integer's own. -0 keeps its sign below.
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
        char whole[24];
        out.append(whole, std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value)).ptr);
        out += ".0";
        return;
    }
    // Scientific form without a precision gives the shortest digits that read back exactly. The
    // code below takes them apart and places the decimal point itself: 1234.5 arrives as
    // 1.2345e+03, so the digits are 12345 and n is 4.
    char sci[40];
    const auto done = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    std::string_view text(sci, static_cast<std::size_t>(done.ptr - sci));
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    char digits[24];
    std::size_t k = 0;
    for (char c : text.substr(0, e))
        if (c != '.') digits[k++] = c;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponentValue = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponentValue);
    const int n = exponentValue + 1;  // where the decimal point goes
    const std::string_view d(digits, k);
    // All digits lie before the point. Since other whole numbers below 1e15 returned earlier, what
    // reaches this branch is negative zero: its sign is already out, and "0" plus ".0" makes -0.0.
    if (static_cast<int>(k) <= n && n <= 15) {
        out.append(d);
        out.append(static_cast<std::size_t>(n) - k, '0');
        out += ".0";
    } else if (n > 0 && n <= 15) {
        out.append(d.substr(0, static_cast<std::size_t>(n)));
        out += '.';
        out.append(d.substr(static_cast<std::size_t>(n)));
    } else if (n > -4 && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out.append(d);
    } else {
        out += d[0];
        if (k > 1) {
            out += '.';
            out.append(d.substr(1));
        }
        char exponent[16];
        // The width of 3 counts the sign, which gives two digits at least: 0.00005 becomes 5e-05
        // and 1e15 becomes 1e+15.
        std::snprintf(exponent, sizeof exponent, "e%+03d", n - 1);
        out += exponent;
    }
}

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Current() {
    if (!g_current) Log::Fatal("AnalyticsService::Current() with no service set: the session sets it");
    return *g_current;
}
void AnalyticsService::SetCurrent(AnalyticsService* service) { g_current = service; }

LocalAnalytics::LocalAnalytics(Storage& storage, std::string key) : storage_(storage), key_(std::move(key)) {
    // Room for a full batch is taken once, so adding events within the limit does not reallocate.
    held_.reserve(kHeldBytesAtMost);
}

// A destructor must not let an exception out, so a failed last write can only be logged.
LocalAnalytics::~LocalAnalytics() { FlushOrLog(); }

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus, const std::string&)> done) {
    std::string why;
    // An empty append is a probe: FileStorage opens or creates the log file for it but adds no
    // bytes.
    const bool ok = storage_.Append(key_, {}, &why);
    // Events that cannot be kept are told to their sender from the first one on.
    if (!ok) oneByOne_ = true;
    const DependencyStatus status = ok ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    // The answer comes back on the frame thread, as a remote service's would.
    auto report = [done = std::move(done), status, why] { done(status, why); };
    // Without an engine there is no frame thread to queue on, so done runs before this call
    // returns.
    if (Engine::HasCurrent())
        Engine::Current().RunOnMainThread(std::move(report));
    else
        report();
}

void LocalAnalytics::SetUserId(const std::string& id) {
    userId_ = id;
    MakeTail();
}

// Escaped once: every event ends with the user and the properties.
void LocalAnalytics::MakeTail() {
    // The first quote closes the time string that LogEvent leaves open. With user p1 and no
    // properties the tail is ","user":"p1"} and a newline.
    tail_ = "\"";
    userUnwritable_ = false;
    if (!userId_.empty()) {
        const std::size_t before = tail_.size();
        tail_ += ",\"user\":";
        try {
            AppendJsonString(tail_, userId_);
        } catch (const std::runtime_error&) {
            // Drops the half-written user field, so the tail stays well formed. The flag makes
            // LogEvent refuse events until another id is set.
            tail_.resize(before);
            userUnwritable_ = true;
        }
    }
    if (!properties_.empty()) {
        tail_ += ",\"userProperties\":";
        tail_ += properties_;
    }
    tail_ += "}\n";
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    std::string text = "{";
    // Works on copies and stores them only after every string was escaped, so a name or value with
    // invalid UTF-8 throws and leaves the earlier properties as they were.
    std::map<std::string, std::string> next = userProperties_;
    next[name] = value;
    for (const auto& [key, v] : next) {
        if (text.size() > 1) text += ',';
        AppendJsonString(text, key);
        text += ':';
        AppendJsonString(text, v);
    }
    text += '}';
    userProperties_ = std::move(next);
    properties_ = std::move(text);
    MakeTail();
}

// Written straight into a kept line, keys in order, so an event allocates nothing.
void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
    // Events logged while collection is off are dropped, not kept for later.
    if (!collecting_) return;
    line_.clear();
    line_ += "{\"name\":";
    const std::size_t nameAt = line_.size();
    AppendJsonString(line_, name);
    const std::size_t nameSize = line_.size() - nameAt;
    line_ += ",\"params\":{";
    // The game names its parameter after its event: the text escaped once is copied.
    if (parameter == name)
        line_.append(line_, nameAt, nameSize);
    else
        AppendJsonString(line_, parameter);
    line_ += ':';
    AppendJsonNumber(line_, value);
    line_ += "},\"time\":\"";
    AppendUtcNow(line_);
    if (userUnwritable_) AppendJsonString(line_, userId_);  // not valid UTF-8: throws, as for every event
    line_ += tail_;
    // The tail already ended the line, so it can go to storage by itself. The first success
    // returns to batching from the next event on.
    if (oneByOne_) {
        std::string why;
        if (!storage_.Append(key_, line_, &why)) throw std::runtime_error("analytics log cannot be written: " + why);
        oneByOne_ = false;
        return;
    }
    // If this flush throws, the new event is not kept either. A single line longer than the limit
    // is still held whole, as the limit only decides when to write first.
    if (held_.size() + line_.size() > kHeldBytesAtMost) Flush();
    // Set only for the first event of a batch, so the hold time runs from the oldest one and a
    // steady stream cannot put off the write.
    if (held_.empty()) heldSince_ = Clock::now();
    held_ += line_;
    ++heldEvents_;
}

void LocalAnalytics::Flush() {
    if (held_.empty()) return;
    std::string why;
    const bool ok = storage_.Append(key_, held_, &why);
    const std::size_t events = heldEvents_;
    // Emptied on failure too: the batch is given up, not retried, and the count taken above goes
    // into the message.
    held_.clear();
    heldEvents_ = 0;
    if (!ok) {
        oneByOne_ = true;
        throw std::runtime_error("analytics log cannot be written: " + why + " (" + std::to_string(events) +
                                 (events == 1 ? " event lost)" : " events lost)"));
    }
}

void LocalAnalytics::FlushOrLog() {
    try {
        Flush();
    } catch (const std::exception& e) {
        Log::Line(e.what());
    }
}

void LocalAnalytics::Advance(const Time& time) {
    if (!held_.empty() && time.clock - heldSince_ >= kHoldAtMost) FlushOrLog();
}

std::optional<double> LocalAnalytics::SecondsToWork(const Time&) const {
    if (held_.empty()) return std::nullopt;
    // The duration converts to seconds as a double: with 20 ms of the 50 ms gone, 0.03 is left. An
    // overdue batch gives 0, not a negative wait.
    const std::chrono::duration<double> left = kHoldAtMost - (Clock::now() - heldSince_);
    return std::max(0.0, left.count());
}

void LocalAnalytics::Settle() { FlushOrLog(); }

std::string AppSpecificId(const std::string& machineId) {
    // Hashing an empty identifier would give every machine without one the same user id.
    if (machineId.empty()) return "";
    // The machine's identifier is the key and the fixed text is the message, so one machine gets
    // the same id on each run. Changing that text changes every user's id.
    return ToHex(HmacSha256(machineId, "Trelvik.Pindrift analytics user"));
}

}  // namespace Platform
