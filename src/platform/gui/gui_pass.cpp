#include "platform/gui/gui_pass.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_state.h"
#include "platform/text/font.h"
#include "platform/text/font_face.h"
#include "platform/video/video_native.h"

namespace vel {

namespace GuiState {
// There is one record for the whole program, so passes must run one after another, not nested.
Pass& Current() {
  static Pass pass;
  return pass;
}
void BeginComponent() {
  Pass& p = Current();
  p.color = Color::White();
  // Button ids come from this counter, so restarting it gives the same button the same id in the
  // next pass, as long as OnGui draws its buttons in the same order.
  p.widget = 0;
  p.groups.clear();
  p.groups.push_back({});
}
}  // namespace GuiState

namespace {

// Glyphs are baked once at this size and scaled to each style's size.
constexpr float kAtlasFontSize = 40;

ImFont* LoadFont(ImGuiIO& io) {
  auto font = FontLibrary::Shared().Get(kFamilyNotoSans);
  if (font && !font->Path().empty()) {
    ImFontConfig config;
    config.OversampleH = 2;
    const std::vector<uint8_t>& bytes = font->Face(FontStyle::Normal).Bytes();
    ImFont* f = nullptr;
    if (!bytes.empty()) {
      // A shipped font lives in memory as long as the font library, which outlives the atlas.
      config.FontDataOwnedByAtlas = false;
      f = io.Fonts->AddFontFromMemoryTTF(const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
                                         kAtlasFontSize, &config, io.Fonts->GetGlyphRangesCyrillic());
    } else {
      f = io.Fonts->AddFontFromFileTTF(font->Path().c_str(), kAtlasFontSize, &config,
                                       io.Fonts->GetGlyphRangesCyrillic());
    }
    if (f) return f;
    Log::Warning("GUI: font file " + font->Path() + " cannot be read; using the built-in font");
  }
  return io.Fonts->AddFontDefault();
}

}  // namespace

std::unique_ptr<GuiPass> GuiPass::ForVideo(World& world) {
  SDL_Renderer* renderer = VideoNative::Renderer();
  if (!renderer) return nullptr;
  auto pass = std::make_unique<GuiPass>(world, renderer);
  // A headless picture that changes size comes with a new renderer: the backend moves over to it.
  GuiPass* p = pass.get();
  // Called twice per change. Before it, the backend shuts down while its old renderer is still
  // there, and renderer_ becomes null so that nothing else uses it; afterwards the backend starts
  // on the new one. The raw pointer stays valid because the destructor removes the listener.
  pass->rendererListener_ = VideoNative::AddRendererListener([p](bool before) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(p->context_);
    if (before && p->renderer_) ImGui_ImplSDLRenderer_Shutdown();
    p->renderer_ = before ? nullptr : VideoNative::Renderer();
    if (!before && p->renderer_) ImGui_ImplSDLRenderer_Init(p->renderer_);
    ImGui::SetCurrentContext(previous ? previous : p->context_);
  });
  return pass;
}

GuiPass::GuiPass(World& world, SDL_Renderer* renderer) : world_(world), renderer_(renderer) {
  // Read before CreateContext, which makes the new context current when there was none.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  font_ = LoadFont(io);
  fontBaseSize_ = font_ ? font_->FontSize : 13;
  if (renderer_)
    ImGui_ImplSDLRenderer_Init(renderer_);
  else
    io.Fonts->Build();  // no picture: the pass still runs (buttons, layout), nothing is drawn
  ImGui::SetCurrentContext(previous ? previous : context_);
  hook_ = world_.AddHook(FramePhase::Render, [this] { Run(); });
}

GuiPass::~GuiPass() {
  if (rendererListener_) VideoNative::RemoveRendererListener(rendererListener_);
  world_.RemoveHook(hook_);
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (renderer_) ImGui_ImplSDLRenderer_Shutdown();
  ImGui::DestroyContext(context_);
  // If this context was the current one, it has just been destroyed, so null is set instead of a
  // dangling pointer.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void GuiPass::Run() {
  lastVertices_ = 0;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  int w = Screen::Width(), h = Screen::Height();
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  io.DeltaTime = std::max(Time::DeltaTime(), 1e-4f);

  // The pointer: vel::Input's mouse, turned to top-left pixels.
  Vector2 m = Input::MousePosition();
  io.MousePos = ImVec2(m.x, static_cast<float>(h) - m.y);
  bool held = Input::GetMouseButton(0);
  if (releasePending_) {
    io.MouseDown[0] = false;  // the release of a click that fitted in one frame
    releasePending_ = false;
  } else {
    io.MouseDown[0] = held;
  }
  if (Input::GetMouseButtonDown(0) && !held) {  // pressed and let go within one frame: down now, up next pass
    io.MouseDown[0] = true;
    releasePending_ = true;
  }

  if (renderer_) ImGui_ImplSDLRenderer_NewFrame();
  // The glyph atlas went up to the renderer (at its first frame): its pixels are not needed here any
  // more, and are baked again from the kept font should another renderer want them.
  if (renderer_ && io.Fonts->TexID && (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32))
    io.Fonts->ClearTexData();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin("##velmira_gui", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);

  GuiState::Pass& pass = GuiState::Current();
  pass.active = true;
  pass.font = font_;
  pass.fontBaseSize = fontBaseSize_;
  pass.display = io.DisplaySize;

  std::vector<Ref<Component>> components;
  for (Component* c : world_.FindObjectsOfType<Component>()) components.emplace_back(c);
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    ImGui::PushID(c->GetInstanceID());
    GuiState::BeginComponent();
    c->OnGui();
    ImGui::PopID();
  }
  pass.active = false;
  pass.groups.clear();

  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  lastVertices_ = data ? data->TotalVtxCount : 0;
  if (renderer_ && data && lastVertices_ > 0) ImGui_ImplSDLRenderer_RenderDrawData(data);
}

}  // namespace vel
