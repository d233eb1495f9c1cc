/*
 * Runs immediate-mode GUI calls inside a pass and checks pixels, clicks and layout rectangles.
 * Most tests put a lambda into a GuiProbe, whose OnGui calls it during the world's step, and carry
 * results out through captured locals. Mouse events are queued first and take effect in a frame
 * that follows. Rectangles count y from the top while input positions count it from the bottom, so
 * hand-made events flip it with kHeight.
 */
#include "platform/gui/gui.h"

#include <gtest/gtest.h>

#include "gui_fixture.h"

namespace vel {
namespace {

using testing::GuiFixture;
using testing::GuiProbe;

TEST(GuiTest, LabelDrawsInsideItsRectangleTintedByTheGuiColour) {
  GuiFixture f;
  auto* probe = f.world.CreateObject("probe")->AddComponent<GuiProbe>();
  probe->draw = [] {
    GuiStyle s = GuiSkin::Label();
    s.fontSize = 40;
    Gui::SetColor({1, 0, 0, 1});
    Gui::Label({50, 100, 300, 60}, "HELLO", s);
  };
  f.Frame();
  int inside = f.CountLit(50, 100, 350, 160);
  EXPECT_GT(inside, 200);
  // The rectangle spans y 100 to 160, so the bands above and below it must stay black.
  EXPECT_EQ(f.CountLit(0, 0, GuiFixture::kWidth, 100), 0);
  EXPECT_EQ(f.CountLit(0, 160, GuiFixture::kWidth, GuiFixture::kHeight), 0);
  // Red only: white text times a red GUI colour.
  EXPECT_EQ(f.Count(0, 0, GuiFixture::kWidth, GuiFixture::kHeight,
                    [](SDL_Color c) { return c.g > 40 || c.b > 40; }),
            0);
}

TEST(GuiTest, BiggerFontCoversMorePixels) {
  int lit[2];
  for (int i = 0; i < 2; ++i) {
    GuiFixture f;
    auto* probe = f.world.CreateObject("probe")->AddComponent<GuiProbe>();
    int size = i == 0 ? 16 : 32;
    probe->draw = [size] {
      GuiStyle s = GuiSkin::Label();
      s.fontSize = size;
      Gui::Label({0, 0, 400, 300}, "Ёлка 123", s);
    };
    f.Frame();
    lit[i] = f.CountLit(0, 0, GuiFixture::kWidth, GuiFixture::kHeight);
  }
  EXPECT_GT(lit[0], 20);
  EXPECT_GT(lit[1], lit[0] * 3);  // twice the size, about four times the ink
}

TEST(GuiTest, ButtonClicksOnlyWhenPressAndReleaseAreOnIt) {
  GuiFixture f;
  auto* probe = f.world.CreateObject("probe")->AddComponent<GuiProbe>();
  int clicks = 0;
  probe->draw = [&] {
    if (Gui::Button({100, 100, 120, 50}, "GO")) ++clicks;
  };
  f.Frame();
  // The point (150, 120) lies in the button's span of 100 to 220 by 100 to 150, while (10, 10)
  // does not.
  f.Click(150, 120);
  EXPECT_EQ(clicks, 1);
  f.Click(10, 10);
  EXPECT_EQ(clicks, 1);

  // Pressed outside, released over it: no click.
  InputEvent e;
  e.kind = InputEvent::Kind::MouseDown;
  e.position = {10, GuiFixture::kHeight - 10.0f};
  Input::Queue(e);
  f.Frame();
  e.kind = InputEvent::Kind::MouseUp;
  e.position = {150, GuiFixture::kHeight - 120.0f};
  Input::Queue(e);
  f.Frame();
  // One more frame gives a late click the chance to show up before the count is checked.
  f.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST(GuiTest, ClickWithinOneFrameStillCounts) {
  GuiFixture f;
  auto* probe = f.world.CreateObject("probe")->AddComponent<GuiProbe>();
  int clicks = 0;
  probe->draw = [&] {
    if (Gui::Button({100, 100, 120, 50}, "GO")) ++clicks;
  };
  f.Frame();
  InputEvent e;
  e.position = {150, GuiFixture::kHeight - 120.0f};
  e.kind = InputEvent::Kind::MouseMove;
  Input::Queue(e);
  f.Frame();
  // Press and release are queued for the same frame, so the button cannot wait to see the mouse
  // held between frames. The count must be exactly one: neither lost nor doubled.
  e.kind = InputEvent::Kind::MouseDown;
  Input::Queue(e);
  e.kind = InputEvent::Kind::MouseUp;
  Input::Queue(e);
  f.Frame();
  f.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST(GuiTest, HorizontalGroupPlacesItemsSideBySideThenTheFlowGoesOnBelow) {
  GuiFixture f;
  auto* probe = f.world.CreateObject("probe")->AddComponent<GuiProbe>();
  Rect a, b, row, below;
  probe->draw = [&] {
    GuiLayout::BeginHorizontal();
    GuiLayout::Button("ONE");
    a = GuiLayout::LastRect();
    GuiLayout::Button("TWO");
    b = GuiLayout::LastRect();
    GuiLayout::EndHorizontal();
    // After EndHorizontal the last rectangle is that of the whole group, which must be wide enough
    // for both buttons and push the next group down.
    row = GuiLayout::LastRect();
    GuiLayout::BeginVertical();
    GuiLayout::Label("under");
    below = GuiLayout::LastRect();
    GuiLayout::EndVertical();
  };
  f.Frame();
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_GT(a.width, 10);
  EXPECT_GE(b.x, a.x + a.width);
  EXPECT_EQ(b.y, a.y);
  EXPECT_GE(row.width, b.x + b.width - a.x);
  EXPECT_GE(below.y, row.y + row.height);
  EXPECT_EQ(below.x, 0);
}

TEST(GuiTest, WrappedLayoutLabelWrapsAtTheScreenEdge) {
  GuiFixture f;
  auto* probe = f.world.CreateObject("probe")->AddComponent<GuiProbe>();
  Rect wrapped, single;
  probe->draw = [&] {
    GuiStyle s = GuiSkin::Box();
    s.fontSize = 20;
    s.wordWrap = true;
    std::string many;
    for (int i = 0; i < 40; ++i) many += "word ";
    GuiLayout::Label(many, s);
    wrapped = GuiLayout::LastRect();
    // A single word in the same style gives the line height to compare with, so the test needs no
    // fixed font metrics.
    GuiLayout::Label("word", s);
    single = GuiLayout::LastRect();
  };
  f.Frame();
  EXPECT_LE(wrapped.x + wrapped.width, GuiFixture::kWidth);
  EXPECT_GT(wrapped.height, single.height * 2);
}

TEST(GuiTest, WithoutARendererThePassStillRuns) {
  World world;
  auto* probe = world.CreateObject("probe")->AddComponent<GuiProbe>();
  int passes = 0;
  probe->draw = [&] {
    ++passes;
    EXPECT_TRUE(Gui::InPass());
    Gui::Label({0, 0, 100, 20}, "nothing to draw on");
  };
  GuiPass pass(world, nullptr);
  world.Step(1.0f / 60.0f);
  world.Step(1.0f / 60.0f);
  // Two steps, two calls: OnGui runs once per step even with no renderer.
  EXPECT_EQ(passes, 2);
}

// No world or pass is set up here. Button must answer false, and the layout calls must simply
// return.
TEST(GuiTest, CallsOutsideAPassDoNothing) {
  EXPECT_FALSE(Gui::InPass());
  EXPECT_FALSE(Gui::Button({0, 0, 10, 10}, "x"));
  GuiLayout::EndHorizontal();  // unbalanced: ignored
  GuiLayout::Label("x");
}

TEST(GuiTest, InactiveComponentsDrawNothing) {
  GuiFixture f;
  auto* probe = f.world.CreateObject("probe")->AddComponent<GuiProbe>();
  probe->draw = [] { Gui::Box({0, 0, 400, 300}, "box"); };
  f.Frame();
  EXPECT_GT(f.pass->LastVertexCount(), 0);
  probe->gameObject()->SetActive(false);
  f.Frame();
  // The count belongs to the latest pass and drops to zero. Frame has also cleared the surface, so
  // no pixel of the earlier box is left.
  EXPECT_EQ(f.pass->LastVertexCount(), 0);
  EXPECT_EQ(f.CountLit(0, 0, GuiFixture::kWidth, GuiFixture::kHeight), 0);
}

}  // namespace
}  // namespace vel
