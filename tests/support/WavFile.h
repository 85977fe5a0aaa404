/*
 * Writes a 44-byte header and then a sine wave into one string, low byte first whatever the host's
 * byte order.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

// A mono 16-bit PCM WAV file of `milliseconds` of a quiet 440 Hz tone, for sound tests.
inline std::string makeWav(int milliseconds, int rate = 22050)
{
    // 100 ms at 22050 Hz give 2205 samples and so 4410 data bytes; a fraction of a sample is
    // dropped.
    uint32_t samples = static_cast<uint32_t>(rate) * static_cast<uint32_t>(milliseconds) / 1000u;
    uint32_t dataBytes = samples * 2u;
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The size leaves out the RIFF tag and itself, so it is 8 below the file's 44 + dataBytes.
    u32(36u + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2u);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(1000.0 * std::sin(i * 2.0 * M_PI * 440.0 / rate))));
    return out;
}
