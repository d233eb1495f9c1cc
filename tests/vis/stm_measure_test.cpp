// The rich-text views' shared measuring object measures without ever being drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../text/text_world.h"
#include "platform/video/camera.h"
#include "platform/video/render_system.h"
#include "text/rich_text_renderer.h"
#include "text/stm_text.h"

namespace vel {
namespace {

class StmMeasureTest : public TextWorldTest {
 protected:
  void SetUp() override {
    TextWorldTest::SetUp();
    UTextCreate::isSTM = true;
    MCtrl::ScreenHeight = 0;  // the measuring object then sits at the origin, inside the camera's view
    GameObject* camGo = world.CreateObject("Main Camera");
    camGo->transform()->SetPosition({0, 0, -50});
    camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 20;
  }
  Camera* camera = nullptr;
};

TEST_F(StmMeasureTest, MeasuringObjectIsNeverDrawnAndStillMeasures) {
  auto* t = dynamic_cast<StmText*>(UTextCreate::CreateUiTextGO(parent, "Text", true));
  ASSERT_NE(t, nullptr);
  t->SetTextContainerSize({6, 3});
  t->FontSize(2, 0.5f);
  t->SetText(u"Вельмира Вельмира");  // the size search measures the longest word through the shared object
  Frames(2);

  RichTextRenderer* m = StmText::MeasuringRenderer();
  ASSERT_NE(m, nullptr);
  for (Renderer* r : m->gameObject()->GetComponents<Renderer>()) EXPECT_FALSE(r->Enabled());
  std::vector<Renderable*> seen;
  RenderSystem::Collect(world, *camera, seen);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<Renderable*>(m)), 0);
  EXPECT_NE(std::count(seen.begin(), seen.end(), static_cast<Renderable*>(t->Renderer())), 0);

  // Switched off, it measures as a drawn renderer with the same settings does.
  m->text = u"Вельмира";
  const float measured = m->Rebuild().PreferredWidth();
  m->SetEnabled(true);
  EXPECT_FLOAT_EQ(m->Rebuild().PreferredWidth(), measured);
  EXPECT_GT(measured, 0);
  // The search found a size at which the longest word fits the box.
  EXPECT_LE(t->GetFontSize(), 2);
}

}  // namespace
}  // namespace vel
