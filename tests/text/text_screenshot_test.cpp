// The text views drawn headless through the real drawing pass: a Russian and an English bubble text,
// a menu title in portrait and landscape, and a hyphenated rich-text paragraph. Each picture is also
// written as a PNG (to the test's temporary folder) for a look by eye.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/input.h"
#include "platform/video/camera.h"
#include "platform/video/register_components.h"
#include "platform/video/video.h"
#include "platform/video/video_native.h"
#include "support/shared_state.h"
#include "text/rich_text_renderer.h"
#include "text/stm_text.h"
#include "text/ui_text.h"
#include "text/ui_text_renderer.h"
#include "text_world.h"

namespace vel {
namespace {

// Pixels whose colour differs from the background inside a pixel rectangle.
int LitPixels(SDL_Surface* s, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
      uint32_t px;
      std::memcpy(&px, row + x * 4, 4);
      SDL_Color c;
      SDL_GetRGB(px, s->format, &c.r, &c.g, &c.b);
      if (c.r > 40 || c.g > 40 || c.b > 40) ++lit;
    }
  }
  return lit;
}

class TextScreenshotTest : public TextWorldTest {
 protected:
  // A camera showing world x and y in -ortho*aspect .. ortho*aspect and -ortho .. ortho.
  void Open(int w, int h, float ortho) {
    RegisterVideoComponents();
    testing::ResetSharedState();
    Screen::SetSize(w, h);
    GameObject* go = world.CreateObject("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -50});
    Camera* camera = go->AddComponent<Camera>();
    camera->orthographicSize = ortho;
    camera->backgroundColor = {0, 0, 0, 1};
    ASSERT_TRUE(Video::Open({.width = w, .height = h, .headless = true}));
    Video::Attach(world);
  }
  void TearDown() override {
    Video::Close();
    TextWorldTest::TearDown();
  }
  SDL_Surface* Shoot(const std::string& name) {
    Frames(2);
    const std::string path = ::testing::TempDir() + name + ".png";
    EXPECT_TRUE(Video::SaveScreenshot(path));
    std::printf("text picture: %s\n", path.c_str());
    return VideoNative::Offscreen();
  }
};

TEST_F(TextScreenshotTest, BubbleTextsInBothLanguages) {
  Open(480, 320, 2);  // 80 pixels a unit; the view spans x -3 .. 3, y -2 .. 2
  UiText* ru = dynamic_cast<UiText*>(UTextCreate::CreateUiTextGO(parent, "Ru", true));
  ru->Init({5, 1.5f}, 0.1f, 1, Color{0.52f, 0.88f, 1, 1},
           u"Привет, я Сне\u00ADго\u00ADвик! Ветер унёс мой шарф\u200A— по\u00ADмо\u00ADжешь его найти?",
           AnchorPoint::MiddleCenter, {0.5f, 0.5f});
  ru->transform()->SetLocalPosition({0, 1, -1});
  UiText* en = dynamic_cast<UiText*>(UTextCreate::CreateUiTextGO(parent, "En", true));
  en->Init({5, 1.5f}, 0.1f, 1, Color::White(),
           u"Hi, I'm the Snowman! The wind blew my scarf away. Will you help me?", AnchorPoint::MiddleCenter,
           {0.5f, 0.5f});
  en->transform()->SetLocalPosition({0, -1, -1});
  en->SetShadow({0, 0, 1, 1});
  SDL_Surface* s = Shoot("text_bubbles");
  ASSERT_NE(s, nullptr);
  // Ink inside each 5 x 1.5 box (pixels 40..440 wide; y 20..140 and 180..300), none outside them.
  EXPECT_GT(LitPixels(s, 40, 20, 440, 140), 500);
  EXPECT_GT(LitPixels(s, 40, 180, 440, 300), 500);
  EXPECT_EQ(LitPixels(s, 0, 0, 480, 10), 0);
  EXPECT_EQ(LitPixels(s, 0, 150, 480, 170), 0);
  EXPECT_EQ(LitPixels(s, 0, 0, 30, 320), 0);
}

TEST_F(TextScreenshotTest, MenuTitlePortraitAndLandscape) {
  for (const auto& [w, h, name] :
       {std::tuple{640, 360, "text_title_landscape"}, std::tuple{360, 640, "text_title_portrait"}}) {
    Open(w, h, 10);  // the menu's units: the view is 20 high
    UiText* title = dynamic_cast<UiText*>(UTextCreate::CreateUiTextGO(parent, "Title", true));
    const float width = std::min(16.0f, 20.0f * w / h - 1);
    title->Init({width, 5}, 1.5f, 5, Color{0, 1, 0, 1}, u"Вельмира", AnchorPoint::MiddleCenter, {0.5f, 0.5f});
    title->transform()->SetLocalPosition({0, 0, -1});
    SDL_Surface* s = Shoot(name);
    ASSERT_NE(s, nullptr);
    const float ppu = h / 20.0f;
    const int cx = w / 2, cy = h / 2;
    EXPECT_GT(LitPixels(s, cx - int(width / 2 * ppu), cy - int(2.5f * ppu), cx + int(width / 2 * ppu),
                        cy + int(2.5f * ppu)),
              1000);
    EXPECT_EQ(LitPixels(s, 0, 0, w, cy - int(2.6f * ppu)), 0);
    Video::Close();
    world.DestroyImmediate(title->gameObject());
    world.DestroyImmediate(world.Find("Main Camera"));
  }
}

TEST_F(TextScreenshotTest, HyphenatedRichTextParagraph) {
  Open(480, 480, 3);  // 80 pixels a unit, x and y in -3 .. 3
  UTextCreate::isSTM = true;
  StmText* t = dynamic_cast<StmText*>(UTextCreate::CreateUiTextGO(parent, "Paragraph", true));
  t->SetTextContainerSize({4, 5});
  t->FontSize(0.45f);
  t->SetAlignment(AnchorPoint::UpperLeft);
  t->SetPivot({0.5f, 0.5f});
  t->SetText(
      u"В зимний лес пришла <c=#FFD700>праздничная</c> ночь. Искрится снег, ёлки надели белые шубки, "
      u"а над холмами загорается яркая звезда.");
  t->transform()->SetLocalPosition({0, 0, -1});
  SDL_Surface* s = Shoot("text_rich_paragraph");
  ASSERT_NE(s, nullptr);
  EXPECT_NE(t->GetHyphenedText().find(u"-\n"), std::u16string::npos);  // at least one word was hyphenated
  EXPECT_GT(LitPixels(s, 80, 40, 400, 440), 2000);
  EXPECT_EQ(LitPixels(s, 0, 0, 70, 480), 0);
}

}  // namespace
}  // namespace vel
