/*
 * Converts colours between hex strings, bytes and floats, and wraps messages in colour tags. The
 * named helpers go through Colored, which turns a float colour into bytes and then into hex;
 * reading goes from hex digits to bytes and, for HexToColor, on to floats.
 */
#include "core/m_ctrl.h"

#include <cstdio>

#include "platform/base/hex.h"
#include "platform/base/log.h"

namespace vel {
namespace {

// A pair that is not valid hexadecimal gives 0.
uint8_t ParsePair(const std::string& s, size_t at) {
  // Both characters must exist, which the caller ensures by checking the length first. "E1" gives
  // 14 * 16 + 1 = 225.
  int hi = HexDigitValue(s[at]);
  int lo = HexDigitValue(s[at + 1]);
  if (hi < 0 || lo < 0) return 0;
  return static_cast<uint8_t>(hi * 16 + lo);
}

// Clamping comes first because converting an out-of-range float to a byte is undefined. The
// fraction is dropped, so 0.5 gives 127.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255.0f); }

}  // namespace

Color32 MCtrl::HexToColor32(const std::string& hex) {
  std::string s;
  for (char c : hex)
    if (c != '#') s.push_back(c);
  if (hex.empty() || s.size() <= 5) {
    Log::Warning("HexToColor32 : hex string is null or too short! = " + s);
    return {0, 0, 0, 0};
  }
  // Six digits at least here; a seventh digit alone leaves alpha opaque.
  Color32 c{ParsePair(s, 0), ParsePair(s, 2), ParsePair(s, 4), 255};
  if (s.size() >= 8) c.a = ParsePair(s, 6);
  return c;
}

Color MCtrl::HexToColor(const std::string& hex) {
  Color32 c = HexToColor32(hex);
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::string MCtrl::ColorToHex(Color32 c) {
  // The '#', eight digits and the closing zero take exactly 10 bytes.
  char buf[10];
  std::snprintf(buf, sizeof(buf), "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

std::string MCtrl::Colored(Color color, const std::string& message) {
  Color32 c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  return "<color=" + ColorToHex(c) + ">" + message + "</color>";
}

std::string MCtrl::yGreen(const std::string& m) { return Colored({0, 1, 0, 1}, m); }
std::string MCtrl::yYellow(const std::string& m) { return Colored({1, 0.92156863f, 0.015686275f, 1}, m); }
std::string MCtrl::yCyan(const std::string& m) { return Colored({0, 1, 1, 1}, m); }
std::string MCtrl::yWhite(const std::string& m) { return Colored({1, 1, 1, 1}, m); }
std::string MCtrl::yRed(const std::string& m) { return Colored({1, 0, 0, 1}, m); }
std::string MCtrl::yMagenta(const std::string& m) { return Colored({1, 0, 1, 1}, m); }

}  // namespace vel
