/*
 * Pins the exact output of MCtrl's static helpers, which parse hex text into colours, format
 * colours as hex and wrap text in colour tags. Text too short to parse gives a zero colour and one
 * warning, while bad digits in text of full length pass silently.
 */
#include "core/m_ctrl.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace vel {
namespace {

struct HexCase {
  const char* hex;
  Color32 expected;
  bool warns;
};

TEST(MCtrlTest, HexToColor32) {
  // Leading # signs are dropped, however many there are. Six digits get alpha 255, and eight carry
  // their own. A pair that is not hex reads as 0, so "zz82ff" gives (0, 130, 255, 255).
  const HexCase cases[] = {
      {"000080", {0, 0, 128, 255}, false},
      {"#ff8000", {255, 128, 0, 255}, false},
      {"#85E1FF", {133, 225, 255, 255}, false},
      {"##8482ff", {0x84, 0x82, 0xff, 255}, false},
      {"8482ffcc", {0x84, 0x82, 0xff, 0xcc}, false},
      {"zz82ff", {0, 0x82, 0xff, 255}, false},
      {"8482ffzz", {0x84, 0x82, 0xff, 0}, false},
      {"", {0, 0, 0, 0}, true},
      {"#12345", {0, 0, 0, 0}, true},
      {"#####", {0, 0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(MCtrl::HexToColor32(c.hex), c.expected) << c.hex;
    EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u) << c.hex;
  }
}

TEST(MCtrlTest, ShortHexWarningNamesTheStrippedString) {
  LogCapture log;
  MCtrl::HexToColor32("#12345");
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Warnings()[0], "HexToColor32 : hex string is null or too short! = 12345");
}

TEST(MCtrlTest, HexToColorDividesBytes) {
  Color c = MCtrl::HexToColor("#ff8000");
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(MCtrlTest, ColorToHexAndLogWrappers) {
  EXPECT_EQ(MCtrl::ColorToHex({255, 128, 0, 255}), "#FF8000FF");
  EXPECT_EQ(MCtrl::yRed("x"), "<color=#FF0000FF>x</color>");
  EXPECT_EQ(MCtrl::yGreen("x"), "<color=#00FF00FF>x</color>");
  EXPECT_EQ(MCtrl::yYellow("x"), "<color=#FFEB04FF>x</color>");
  EXPECT_EQ(MCtrl::yCyan("x"), "<color=#00FFFFFF>x</color>");
  EXPECT_EQ(MCtrl::yWhite("x"), "<color=#FFFFFFFF>x</color>");
  EXPECT_EQ(MCtrl::yMagenta("x"), "<color=#FF00FFFF>x</color>");
  // Channels are clamped to 0 to 1 first, so 2 gives FF and -1 gives 00. The fraction is then
  // dropped: 0.5 * 255 = 127.5 becomes 127, or 7F.
  EXPECT_EQ(MCtrl::Colored({2, -1, 0.5f, 1}, "y"), "<color=#FF007FFF>y</color>");
}

TEST(MCtrlTest, SharedConstants) {
  EXPECT_FLOAT_EQ(MCtrl::unitsPerTarget, 0.0625f);
  EXPECT_FLOAT_EQ(MCtrl::defaultFontLineSpacing, 1.5f);
  MCtrl::SetGamePause(true);
  EXPECT_TRUE(MCtrl::IsGamePause());
  // The pause flag is static and would stay set for later tests.
  MCtrl::SetGamePause(false);
}

}  // namespace
}  // namespace vel
