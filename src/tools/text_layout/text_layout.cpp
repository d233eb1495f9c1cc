#include "tools/text_layout/text_layout.h"

#include <algorithm>
#include <cmath>

#include "core/m_ctrl.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/text/font.h"
#include "platform/text/unicode.h"
#include "platform/video/camera.h"
#include "platform/video/video.h"
#include "text/rich_text_renderer.h"
#include "text/stm_text.h"
#include "text/ui_text.h"
#include "text/ui_text_renderer.h"
#include "text/utext_create.h"
#include "tools/text_layout/container_frame.h"

namespace vel {
namespace {

using nlohmann::json;

std::string U8(std::u16string_view s) { return Unicode::Utf16ToUtf8(s); }
// Thousandths are plenty for a unit that is a pixel or a world unit, and keep the report readable.
double R(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
json Pair(float a, float b) { return json::array({R(a), R(b)}); }
json Box(float x, float y, float w, float h) { return json::array({R(x), R(y), R(w), R(h)}); }

bool WithinRange(float size, const LayoutOptions& o) {
  const float eps = 1e-4f * std::max(1.0f, o.fontMax);
  return size >= o.fontMin - eps && size <= o.fontMax + eps;
}

// One record per drawn UTF-16 unit of the UI view's shown text; boxes span the character's advance
// and its line's height.
void ReportUiLayout(UiText& ui, json& out) {
  UiTextRenderer* r = ui.Renderer();
  const UiTextGenerator& gen = r->Rebuild();
  const std::u16string shown = r->text;
  const float s = ui.FontScale();
  const Vector3 local = ui.transform()->LocalPosition();
  // Copies: every position query below lays the text out again.
  const std::vector<UiLineRecord> lines = gen.Lines();
  const std::vector<UiCharRecord> chars = gen.Characters();
  const int count = std::min<int>(gen.CharacterCountVisible(), static_cast<int>(shown.size()));

  json jl = json::array();
  for (size_t li = 0; li < lines.size(); ++li) {
    const int first = lines[li].startCharIdx;
    const int end = li + 1 < lines.size() ? lines[li + 1].startCharIdx : count;
    std::u16string t = shown.substr(std::min<size_t>(first, shown.size()), std::max(0, end - first));
    while (!t.empty() && t.back() == u'\n') t.pop_back();
    jl.push_back({{"text", U8(t)}, {"first", first}, {"top", R(local.y + s * lines[li].topY)}});
  }
  json jc = json::array();
  size_t li = 0;
  for (int i = 0; i < count; ++i) {
    while (li + 1 < lines.size() && lines[li + 1].startCharIdx <= i) ++li;
    const UiCharRecord& c = chars[static_cast<size_t>(i)];
    const float h = lines.empty() ? 0 : s * lines[li].height;
    const float top = local.y + s * c.cursorPos.y;
    const Vector3 p = ui.GetCharPosition(i);
    jc.push_back({{"i", i},
                  {"c", U8(std::u16string(1, shown[static_cast<size_t>(i)]))},
                  {"line", static_cast<int>(li)},
                  {"position", Pair(p.x, p.y)},
                  {"box", Box(local.x + s * c.cursorPos.x, top - h, s * c.charWidth, h)}});
  }
  out["fontScale"] = R(s);
  out["lines"] = std::move(jl);
  out["characters"] = std::move(jc);
}

// One record per drawn character of the rich-text view (an added hyphen has index -1); boxes span
// the advance from the font's descender to its ascender.
void ReportStmLayout(StmText& stm, json& out) {
  RichTextRenderer* r = stm.Renderer();
  const RichTextGenerator& gen = r->Rebuild();
  const std::vector<RichCharRecord> records = gen.Records();  // a copy, as above
  const Vector2 offset = gen.AnchorOffset();
  const Vector3 local = stm.transform()->LocalPosition();
  FontMetrics m;
  if (auto font = FontLibrary::Shared().Get(r->fontFamily)) m = font->Metrics(r->size, r->style);

  json jl = json::array();
  json jc = json::array();
  for (size_t k = 0; k < records.size(); ++k) {
    const RichCharRecord& c = records[k];
    while (static_cast<int>(jl.size()) <= c.line)
      jl.push_back({{"text", ""}, {"first", -1}, {"top", R(local.y + offset.y + c.position.y + m.ascender)}});
    json& line = jl[static_cast<size_t>(c.line)];
    if (c.character != u'\n')
      line["text"] = line["text"].get<std::string>() + U8(std::u16string(1, c.character));
    if (line["first"] == -1 && c.index >= 0) line["first"] = c.index;
    const Vector3 p = stm.GetCharPosition(static_cast<int>(k));
    const float x = local.x + offset.x + c.position.x;
    const float base = local.y + offset.y + c.position.y;
    jc.push_back({{"i", static_cast<int>(k)},
                  {"index", c.index},
                  {"c", U8(std::u16string(1, c.character))},
                  {"line", c.line},
                  {"position", Pair(p.x, p.y)},
                  {"box", Box(x, base + m.descender, c.advance, m.ascender - m.descender)}});
  }
  out["lines"] = std::move(jl);
  out["characters"] = std::move(jc);
}

}  // namespace

float PictureHeight(const LayoutOptions& o) { return o.container.y + 2.0f * o.margin / o.scale; }

IBrellinText* CreateLayoutView(GameObject* parent, const LayoutOptions& o) {
  // The screen height the game's camera would give: the rich-text view parks its measuring text
  // that far below the origin, out of the picture.
  MCtrl::ScreenHeight = PictureHeight(o);
  UTextCreate::isSTM = o.stm;
  MCtrl::isNewFont = !o.noto;
  IBrellinText* view = UTextCreate::CreateUiTextGO(parent, "Text", true);
  if (!view) return nullptr;
  if (o.fontSize) {
    view->Init(o.container, *o.fontSize, o.color, o.text, o.alignment, o.pivot);
    view->SetText(o.text);  // the fixed-size set-up leaves the text to the caller
  } else {
    view->Init(o.container, o.fontMin, o.fontMax, o.color, o.text, o.alignment, o.pivot);
  }
  view->ForceMeshUpdate();
  return view;
}

Rect ContainerRect(IBrellinText& view, const LayoutOptions& o) {
  const Vector3 p = view.GetTransf()->LocalPosition();
  const Vector2 pivot = view.GetPivot();
  return {p.x - pivot.x * o.container.x, p.y - pivot.y * o.container.y, o.container.x, o.container.y};
}

json LayoutReport(IBrellinText& view, const LayoutOptions& o) {
  json out;
  const Rect c = ContainerRect(view, o);
  const float size = view.GetFontSize();
  const Vector2 preferred{view.GetPreferredWidth(), view.GetPreferredHeight()};
  auto* ui = dynamic_cast<UiText*>(&view);
  auto* stm = dynamic_cast<StmText*>(&view);

  // The search leaves the old size in place when nothing fits, and the renderer at the smallest
  // size tried; a found size is the one the renderer draws with.
  bool searchFound = true;
  float exact = size;
  if (ui) {
    exact = ui->ExactFontSize();
    searchFound = std::abs(ui->FontScale() * UiText::_defUiFontSize - exact) <= 1e-4f * exact;
  } else if (stm && stm->Renderer()) {
    searchFound = std::abs(stm->Renderer()->size - exact) <= 1e-4f * exact;
  }
  const float eps = 1e-3f * std::max(c.width, c.height);
  const bool fitted = searchFound && (o.fontSize || WithinRange(exact, o)) && preferred.x <= c.width + eps &&
                      preferred.y <= c.height + eps;

  out["view"] = o.stm ? "stm" : "ui";
  out["template"] = UTextCreate::TemplateName();
  out["container"] = Pair(o.container.x, o.container.y);
  out["containerRect"] = Box(c.x, c.y, c.width, c.height);
  if (o.fontSize) {
    out["fontFixed"] = *o.fontSize;
  } else {
    out["fontRange"] = Pair(o.fontMin, o.fontMax);
  }
  out["fontSize"] = size;
  out["fontSizeExact"] = R(exact);
  out["fitted"] = fitted;
  out["preferred"] = Pair(preferred.x, preferred.y);
  out["input"] = U8(o.text);
  out["shown"] = U8(view.GetText());
  out["parsed"] = U8(view.GetParsedText());
  out["hyphenated"] = U8(view.GetHyphenedText());
  if (ui) ReportUiLayout(*ui, out);
  if (stm) ReportStmLayout(*stm, out);
  out["explicitLineBreaks"] = U8(view.SetHyphenedText());
  return out;
}

bool RenderLayoutPng(World& world, IBrellinText& view, const LayoutOptions& o) {
  const Rect c = ContainerRect(view, o);
  const int w = std::max(16, static_cast<int>(std::ceil(c.width * o.scale)) + 2 * o.margin);
  const int h = std::max(16, static_cast<int>(std::ceil(PictureHeight(o) * o.scale)));
  if (!Video::Open({.width = w, .height = h, .headless = true})) return false;

  GameObject* camGo = world.CreateObject("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({c.x + c.width / 2, c.y + c.height / 2, -50});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = h / (2 * o.scale);
  cam->backgroundColor = o.background;

  // Behind the text (larger z is farther).
  GameObject* frameGo = world.CreateObject("ContainerFrame");
  frameGo->transform()->SetPosition({0, 0, 1});
  auto* frame = frameGo->AddComponent<ContainerFrame>();
  frame->container = c;
  frame->pixelsPerUnit = o.scale;
  frame->BoundsChanged();

  // The rich-text views' shared measuring text holds the last word measured; it is no part of the
  // picture.
  if (RichTextRenderer* probe = StmText::MeasuringRenderer()) probe->SetEnabled(false);

  Video::Attach(world);
  world.Step(1.0f / 60.0f);
  const bool saved = Video::SaveScreenshot(o.png);
  Video::Detach();
  Video::Close();
  return saved;
}

}  // namespace vel
