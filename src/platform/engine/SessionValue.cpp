#include "platform/engine/SessionValue.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {
// Made on first use: values register during static initialisation, in no set order.
std::vector<detail::SessionEntry>& Entries() {
    static std::vector<detail::SessionEntry> entries;
    return entries;
}
}  // namespace

void detail::RegisterSessionValue(SessionEntry entry) { Entries().push_back(entry); }

void detail::UnregisterSessionValue(void* value) {
    std::erase_if(Entries(), [value](const SessionEntry& e) { return e.value == value; });
}

void ResetSessionValues() {
    for (const detail::SessionEntry& e : Entries()) e.reset(e.value);
}

}  // namespace Platform
