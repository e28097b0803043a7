#pragma once
// SHA-256 and HMAC-SHA-256 (FIPS 180-4, RFC 2104): enough to derive an app-specific identifier
// from the machine's without ever sending the machine's own.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

using Digest256 = std::array<std::uint8_t, 32>;

Digest256 Sha256(std::string_view data);
Digest256 HmacSha256(std::string_view key, std::string_view message);
std::string ToHex(const Digest256& digest);

}  // namespace Platform
