#pragma once

#include <array>
#include <cstdint>

// The levels a client sent for one universe, indexed by channel offset 0-511.
// A set mark says the channel arrived since the main window last applied it.
struct SpChannelRow
{
    static constexpr int kChannels = 512;
    std::array<std::uint8_t, kChannels> aLevel{};
    std::array<std::uint8_t, kChannels> aHold{};
    std::array<std::uint8_t, kChannels> aSet{};
};
static_assert(sizeof(SpChannelRow) == 1536, "a channel row is three 512-byte tables");
