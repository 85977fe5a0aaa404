#pragma once
#include <cmath>
#include <cstdint>
#include <string>

// Sound files made in memory for the tests.

// A mono 16-bit PCM WAV file of `milliseconds` of a quiet 440 Hz tone, for sound tests.
inline std::string makeWav(int milliseconds, int rate = 22050)
{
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

// An MPEG-1 layer III stream of `frames` silent frames (44.1 kHz, 128 kbit/s, 1152 samples each):
// frame headers followed by zeroed side information and data.
inline std::string makeSilentMp3(int frames)
{
    std::string frame(417, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0x64);
    std::string out;
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}
