#pragma once
// The SHA-256 of bytes fed to it piece by piece, as lower-case hex digits: what the installation
// record keeps of each installed file, and what names an installation folder's menu entry.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nettle/sha2.h>

namespace qm::setup {

class Checksum {
public:
    static constexpr std::size_t hexDigits = 2 * SHA256_DIGEST_SIZE;

    Checksum() { sha256_init(&context_); }
    void add(const char* bytes, std::size_t size) { sha256_update(&context_, size, reinterpret_cast<const std::uint8_t*>(bytes)); }
    std::string hex()
    {
        std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
        sha256_digest(&context_, digest.size(), digest.data());
        std::string text;
        for (const std::uint8_t byte : digest) {
            text += "0123456789abcdef"[byte >> 4];
            text += "0123456789abcdef"[byte & 0xF];
        }
        return text;
    }

private:
    sha256_ctx context_{};
};

} // namespace qm::setup
