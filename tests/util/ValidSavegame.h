// Savegame bytes that the game itself would accept, for the tests' fixtures
// and the benchmarks' archive: the level name NUL-padded in its field, the
// counter as the game's 32-bit field, filler after it, and the last byte of
// the summed range set so that the checksum holds. Header only, so that the
// benchmarks use it without the test libraries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "store/Savegame.h"

namespace kbtest {

// Makes the checksum hold by changing the last byte of the summed range;
// bytes that end before the range starts are left alone.
inline void SealChecksum(std::string& bytes)
{
    if (bytes.size() <= kb::kChecksumStart)
        return;
    char& last = bytes[std::min(bytes.size(), kb::kChecksumEnd) - 1];
    last = static_cast<char>(static_cast<unsigned char>(last) - kb::SavegameChecksum(bytes));
}

// size bytes (at least the whole counter field); fill for every byte after
// the counter field.
inline std::string ValidSavegameBytes(const std::string& level, std::int16_t counter, std::size_t size, char fill)
{
    std::string bytes(std::max(size, kb::kCounterFieldEnd), fill);
    for (std::size_t i = 0; i < kb::kLevelNameMax; ++i)
        bytes[i] = i < level.size() ? level[i] : '\0';
    const auto bits = static_cast<std::uint16_t>(counter);
    bytes[kb::kSaveCounterOffset] = static_cast<char>(bits & 0xFF);
    bytes[kb::kSaveCounterOffset + 1] = static_cast<char>(bits >> 8);
    bytes[kb::kSaveCounterOffset + 2] = '\0';
    bytes[kb::kSaveCounterOffset + 3] = '\0';
    bytes.resize(size);
    SealChecksum(bytes);
    return bytes;
}

} // namespace kbtest
