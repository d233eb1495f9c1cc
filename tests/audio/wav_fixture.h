/*
 * Writes a mono, 16-bit PCM WAV into memory, header first and then one sine sample a frame, with
 * each number low byte first whatever the machine's own order.
 */
#pragma once
// A short tone as WAV file bytes, built in code.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vel::testing {

inline std::vector<uint8_t> ToneWav(float seconds, int rate = 22050, float hz = 440) {
  // Part frames are dropped: 0.05 s at 22050 Hz is 1102.5, so 1102 frames and 2204 data bytes.
  const int frames = static_cast<int>(seconds * rate);
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // Counts what follows this field: 36 more header bytes plus two bytes a frame.
  u32(36 + frames * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(frames * 2);
  for (int i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(6.2831853f * hz * i / rate))));
  return b;
}

}  // namespace vel::testing
