// Any bytes as a script: either commands or one error naming the file and its line, and every
// command is one a run can carry out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/Script.h"

using Trelvik::Pindrift::ScriptCommand;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Trelvik::Pindrift::ScriptParse parsed = Trelvik::Pindrift::ParseScript(text, "fuzz.txt");
    if (!parsed.error.empty()) {
        FUZZ_CHECK(parsed.commands.empty());
        FUZZ_CHECK(parsed.error.starts_with("fuzz.txt:"));
        return 0;
    }
    double last = 0;
    for (const ScriptCommand& c : parsed.commands) {
        FUZZ_CHECK(c.time >= last && c.time <= Trelvik::Pindrift::kMaxScriptSeconds);
        last = c.time;
        FUZZ_CHECK(c.line >= 1);
        if (c.kind == ScriptCommand::Kind::Tap) FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y));
        if (c.kind == ScriptCommand::Kind::Button || c.kind == ScriptCommand::Kind::Screenshot)
            FUZZ_CHECK(!c.text.empty());
    }
    return 0;
}
