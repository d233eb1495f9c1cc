/*
 * Checks the on-screen log console through its fields and through what it really draws. GuiFixture
 * supplies the world, the input and an offscreen surface, so a test adds lines, runs a frame and
 * then counts pixels or vertices. The console is a single shared instance held in a static, which
 * SetUp resets before it asks for a new one in the current world. Button tests first measure where
 * the buttons sit and then send real clicks there.
 */
#include "core/debug_c.h"

#include <gtest/gtest.h>

#include "gui_fixture.h"
#include "platform/gui/gui.h"

namespace vel {
namespace {

using testing::GuiFixture;
using testing::GuiProbe;

class DebugCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static instance and log outlive a test, but the world that held the old console does
    // not. Both are reset before Instance() is called, so that it makes a console in this test's
    // world.
    DebugC::instance = nullptr;
    DebugC::logLocal.clear();
    console = DebugC::Instance();
  }
  // Ranges are used instead of one exact colour because the edge pixels of the letters blend with
  // what lies behind them.
  bool IsYellow(SDL_Color c) const { return c.r > 150 && c.g > 130 && c.b < 60; }
  int Yellow() const {
    return f.Count(0, 0, GuiFixture::kWidth, GuiFixture::kHeight,
                   [this](SDL_Color c) { return IsYellow(c); });
  }
  // Where the console's three buttons sit: a probe lays out the same row with the same style.
  std::vector<Rect> ButtonRow() {
    std::vector<Rect> rects;
    auto* probe = f.world.CreateObject("row")->AddComponent<GuiProbe>();
    probe->draw = [&] {
      // OnGui may run again after the rects are known, and returning here keeps the list at three
      // entries.
      if (!rects.empty()) return;
      GuiLayout::BeginHorizontal();
      for (const char* label : {"HIDE", "HIDE_Ex", "CLEAR"}) {
        GuiLayout::Button(label, console->buttonStyle);
        rects.push_back(GuiLayout::LastRect());
      }
      GuiLayout::EndHorizontal();
    };
    f.Frame();
    // The draw function refers to the local rects, which is gone once this method returns, so the
    // probe must not draw again. Switched off, it also leaves the clicks to the console's own
    // buttons.
    probe->gameObject()->SetActive(false);
    return rects;
  }
  void ClickCentre(const Rect& r) { f.Click(r.x + r.width / 2, r.y + r.height / 2); }

  GuiFixture f;
  // A plain pointer to a component that lives in the world inside f, valid while that object
  // exists.
  DebugC* console = nullptr;
};

TEST_F(DebugCTest, InstanceMakesOneConsoleObject) {
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(DebugC::IsInstance());
  EXPECT_EQ(console->gameObject()->name, "logConsoleObj");
  EXPECT_EQ(DebugC::Instance(), console);
}

// The newcomer gives way: by the end of the frame its whole object is gone, not just the
// component, and the first console stays the instance.
TEST_F(DebugCTest, SecondConsoleRemovesItsOwnObject) {
  GameObject* other = f.world.CreateObject("another");
  other->AddComponent<DebugC>();
  f.Frame();
  EXPECT_EQ(f.world.Find("another"), nullptr);
  EXPECT_EQ(DebugC::Instance(), console);
}

TEST_F(DebugCTest, LinesCollectAndTheLastCallChoosesTheMode) {
  // The lower bound of 10 leaves out the black that Frame clears to, so an empty surface counts as
  // 0.
  auto greyBox = [&] {
    return f.Count(0, 0, GuiFixture::kWidth, GuiFixture::kHeight,
                   [](SDL_Color c) { return c.r > 10 && c.r < 60 && c.g > 10 && c.g < 60; });
  };
  console->AddLog("first", false);
  f.Frame();
  EXPECT_GT(Yellow(), 20);
  EXPECT_LT(greyBox(), 50);  // plain text only (a few dim edge pixels of the letters)
  console->AddLog("second", true);
  EXPECT_EQ(console->Text(), "first\nsecond\n");
  EXPECT_TRUE(console->_isBgd);
  f.Frame();
  // Background mode: a dark box (tinted by the console colour) under a row of buttons.
  EXPECT_GT(greyBox(), 1000);
  EXPECT_GT(Yellow(), 20);
}

TEST_F(DebugCTest, ClearButtonHidesAndEmptiesAndTheNextLineStandsAlone) {
  console->AddLog("old line", true);
  auto row = ButtonRow();
  ASSERT_EQ(row.size(), 3u);
  // The third button is CLEAR. A click takes three frames (move, press, release), so its effect is
  // complete when the call returns.
  ClickCentre(row[2]);
  EXPECT_FALSE(console->visibleLog);
  EXPECT_EQ(console->Text(), "");
  f.Frame();
  EXPECT_EQ(f.pass->LastVertexCount(), 0);
  console->AddLog("new line", false);
  EXPECT_EQ(console->Text(), "new line\n");
  EXPECT_TRUE(console->visibleLog);
}

TEST_F(DebugCTest, HideButtonHidesUntilTheNextLine) {
  console->AddLog("x", true);
  auto row = ButtonRow();
  ClickCentre(row[0]);
  EXPECT_FALSE(console->visibleLog);
  // Hiding keeps the text, unlike CLEAR, and the next AddLog shows the console again.
  EXPECT_EQ(console->Text(), "x\n");
  console->AddLog("y", true);
  EXPECT_TRUE(console->visibleLog);
}

TEST_F(DebugCTest, HideForTheSessionOutlastsNewLines) {
  console->AddLog("x", true);
  auto row = ButtonRow();
  ClickCentre(row[1]);
  EXPECT_TRUE(console->HideOnSession());
  // A new line does not lift the session hide. Nothing is drawn until the flag itself is taken
  // back below.
  console->AddLog("y", false);
  f.Frame();
  EXPECT_EQ(f.pass->LastVertexCount(), 0);
  console->SetHideOnSession(false);
  f.Frame();
  EXPECT_GT(f.pass->LastVertexCount(), 0);
}

TEST_F(DebugCTest, InitLogWithTransparentBlackKeepsTheColour) {
  Color yellow = console->_color;
  // Fully transparent black stands for no colour given, so the old one is kept. Other colours are
  // taken, and InitLog also empties the text.
  console->InitLog(Color::Clear());
  EXPECT_EQ(console->_color, yellow);
  console->AddLog("a", false);
  console->InitLog({0, 1, 0, 1});
  EXPECT_EQ(console->_color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(console->Text(), "");
  console->InitLog({0, 0, 0, 0.5f});  // not fully transparent black: taken
  EXPECT_EQ(console->_color, (Color{0, 0, 0, 0.5f}));
}

TEST_F(DebugCTest, HideWritesTheOppositeOfVisible) {
  console->AddLog("a", false);
  console->SetHide(true);
  EXPECT_FALSE(console->visibleLog);
  f.Frame();
  EXPECT_EQ(f.pass->LastVertexCount(), 0);
  console->SetHide(false);
  EXPECT_TRUE(console->visibleLog);
  f.Frame();
  EXPECT_GT(f.pass->LastVertexCount(), 0);
}

TEST_F(DebugCTest, ClearKeepsTheColour) {
  console->InitLog({0, 1, 1, 1});
  console->AddLog("a", false);
  console->Clear();
  EXPECT_FALSE(console->visibleLog);
  EXPECT_EQ(console->Text(), "");
  EXPECT_EQ(console->_color, (Color{0, 1, 1, 1}));
}

TEST_F(DebugCTest, StylesFollowTheScreenHeight) {
  console->AddLog("a", false);
  f.Frame();
  // With a height of 300 this is 12.3, cut to 12. The test repeats the same float product and
  // cast, so both sides round alike.
  EXPECT_EQ(console->buttonStyle.fontSize, static_cast<int>(GuiFixture::kHeight * 0.041f));
  EXPECT_EQ(console->labelStyle.fontSize, static_cast<int>(GuiFixture::kHeight * 0.04f));
  EXPECT_EQ(console->boxStyle.fontSize, static_cast<int>(GuiFixture::kHeight * 0.04f));
  EXPECT_TRUE(console->boxStyle.wordWrap);
  EXPECT_EQ(console->boxStyle.alignment, TextAnchor::UpperLeft);
}

}  // namespace
}  // namespace vel
