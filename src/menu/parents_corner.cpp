#include "menu/parents_corner.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "core/audio_settings.h"
#include "core/controls_size.h"
#include "l10n/language_choice.h"
#include "l10n/localization.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/video/sprite.h"
#include "platform/video/video.h"
#include "text/ibrellin_text.h"
#include "text/utext_create.h"

namespace vel {
namespace {

constexpr float kIconScale = 1.2f;   // the mitten is 2 units wide: a small icon
constexpr float kHiddenDepth = 100;  // as the menu hides its own items: behind the background

std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::u16string T(std::u16string_view key) { return Localization::Translate(key); }
std::u16string YesNo(bool yes) { return T(yes ? u"Да" : u"Нет"); }
std::u16string Percent(float v) { return U16(std::to_string(static_cast<int>(std::lround(v * 100)))) + u"%"; }
// 0 -> 25 -> 50 -> 75 -> 100 -> 0 %.
float NextVolume(float v) { return static_cast<float>((static_cast<int>(std::lround(v * 4)) + 1) % 5) / 4; }

std::u16string LanguageName(const std::string& code) {
  if (code == "ru") return u"Русский";
  if (code == "en") return u"English";
  return T(u"Как в системе");
}

std::u16string SizeName(ControlsSize::Step step) {
  switch (step) {
    case ControlsSize::Step::Small:
      return T(u"Маленькие");
    case ControlsSize::Step::Large:
      return T(u"Большие");
    case ControlsSize::Step::Medium:
      break;
  }
  return T(u"Средние");
}

IBrellinText* TitleText(Transform* root, const char* name, const std::u16string& text, float y) {
  IBrellinText* t = UTextCreate::CreateUiTextGO(root->gameObject(), name, true);
  if (!t) return nullptr;
  t->Init({0.8f * MCtrl::ScreenWidth, 0.16f * MCtrl::ScreenHeight}, 1, 2.5f, MCtrl::blueColor, text,
          AnchorPoint::MiddleCenter, {0.5f, 0.5f});
  t->SetShadow(MCtrl::selColor);
  t->GetTransf()->SetLocalPosition({0, y, 0});
  return t;
}

// The rows of the settings screen: each button shows its value and changes it when clicked.
struct SettingRow {
  const char* name;
  std::function<std::u16string()> text;
  std::function<void()> change;
};

}  // namespace

ParentsCorner* ParentsCorner::AddTo(MainMenu& menu) {
  GameObject* go = menu.world()->CreateObject(kObjectName, menu.transform());
  go->transform()->SetLocalScale({kIconScale, kIconScale, 1});
  auto* look = go->AddComponent<Sprite>();
  look->collection = "Items";
  look->spriteName = "item_mitten";
  auto* box = go->AddComponent<BoxCollider>();
  box->size = {2, 2, 0};
  auto* corner = go->AddComponent<ParentsCorner>();
  corner->menu_ = &menu;
  corner->PlaceIcon();
  return corner;
}

void ParentsCorner::PlaceIcon() {
  MainMenu* menu = menu_.Get();
  const bool shown = menu && menu->screenType == ScreenType::Main && !IsOpen() && MCtrl::ScreenHeight > 0;
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  const float half = kIconScale;
  transform()->SetLocalPosition(
      {-0.5f * W + 3 * p + half, 0.5f * H - 3 * p - half, shown ? -1 : kHiddenDepth});
  if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(shown);
}

void ParentsCorner::OnPointerDown() {
  holding_ = true;
  held_ = 0;
}

void ParentsCorner::OnPointerUp() { holding_ = false; }

void ParentsCorner::OnFrame() {
  PlaceIcon();
  if (IsOpen() && Input::GetKeyDown(KeyCode::Escape)) Close();
  if (holding_ && !Input::GetMouseButton(0) && Input::TouchCount() == 0) holding_ = false;
  // Growing a little while held shows that something is coming.
  const float grow = holding_ ? 1 + 0.3f * std::min(held_ / kHoldSeconds, 1.0f) : 1;
  transform()->SetLocalScale({kIconScale * grow, kIconScale * grow, 1});
  if (!holding_) return;
  held_ += Time::DeltaTime();
  if (held_ >= kHoldSeconds) {
    holding_ = false;
    OpenGate();
  }
}

Transform* ParentsCorner::NewScreen(const char* name) {
  if (Transform* old = screen_.Get()) world()->Destroy(old->gameObject());
  MainMenu* menu = menu_.Get();
  GameObject* go = world()->CreateObject(name, menu ? menu->transform() : transform()->Parent());
  go->transform()->SetLocalPosition({0, 0, 0});
  screen_ = go->transform();
  return go->transform();
}

void ParentsCorner::OpenGate() {
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  menu->ResetAllBtn();
  menu->VisibleMenuScreen(false);
  languageAtOpen_ = LanguageChoice::Effective();
  const int a = Random::Range(3, 10), b = Random::Range(3, 10);
  answer_ = a + b;
  Transform* root = NewScreen("parentsGateObj");
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight;
  TitleText(root, "GateTitle", T(u"Для взрослых"), 0.3f * H);
  TitleText(root, "GateSum", U16(std::to_string(a) + " + " + std::to_string(b) + " = ?"), 0.12f * H);
  const int shift = Random::Range(0, 3);
  for (int i = 0; i < 3; ++i) {
    const int value = answer_ + (i + shift) % 3 - 1;
    BtnHelper* btn = BtnHelper::CreateBtn(root, "BtnAnswer" + std::to_string(i),
                                          {(i - 1) * 0.25f * W, -0.1f * H, 0}, false);
    if (!btn) continue;
    btn->SetText(U16(std::to_string(value)));
    btn->OnClick = [this, value] { Answered(value); };
  }
  if (BtnHelper* back = BtnHelper::CreateBtn(root, "BtnBack", {0, -0.38f * H, 0}, false)) {
    back->SetText(T(u"Назад"));
    back->OnClick = [this] { Close(); };
  }
}

void ParentsCorner::Answered(int value) {
  const bool right = answer_ != 0 && value == answer_;
  answer_ = 0;
  if (right)
    BuildSettings();
  else
    Close();
}

BtnHelper* ParentsCorner::Row(Transform* root, const char* name, float y, const std::u16string& text) {
  BtnHelper* btn = BtnHelper::CreateBtn(root, name, {0, y, 0}, false);
  if (!btn) return nullptr;
  // One line each, all about the same size: wider and lower than a title-screen button.
  if (IBrellinText* label = btn->tm) {
    label->SetTextContainerSize({0.8f * MCtrl::ScreenWidth, 0.085f * MCtrl::ScreenHeight});
    label->FontSize(0.07f * MCtrl::ScreenHeight, 0.03f * MCtrl::ScreenHeight);
  }
  btn->SetText(text);
  return btn;
}

void ParentsCorner::BuildSettings() {
  Transform* root = NewScreen("parentsScrObj");
  const float H = MCtrl::ScreenHeight;
  auto rows = std::make_shared<std::vector<SettingRow>>(std::vector<SettingRow>{
      {"BtnMusic", [] { return T(u"Музыка") + u": " + Percent(AudioSettings::MusicVolume()); },
       [] { AudioSettings::SetMusicVolume(NextVolume(AudioSettings::MusicVolume())); }},
      {"BtnSounds", [] { return T(u"Звуки") + u": " + Percent(AudioSettings::SoundVolume()); },
       [] { AudioSettings::SetSoundVolume(NextVolume(AudioSettings::SoundVolume())); }},
      {"BtnMute", [] { return T(u"Без звука") + u": " + YesNo(AudioSettings::Muted()); },
       [] { AudioSettings::SetMuted(!AudioSettings::Muted()); }},
      {"BtnLanguage", [] { return T(u"Язык") + u": " + LanguageName(LanguageChoice::Stored()); },
       [] {
         const std::string now = LanguageChoice::Stored();
         LanguageChoice::Store(now.empty() ? "ru" : now == "ru" ? "en" : "");
       }},
      {"BtnControls", [] { return T(u"Кнопки на экране") + u": " + SizeName(ControlsSize::Current()); },
       [] {
         ControlsSize::Set(
             static_cast<ControlsSize::Step>((static_cast<int>(ControlsSize::Current()) + 1) % 3));
       }},
      {"BtnFullScreen", [] { return T(u"Полный экран") + u": " + YesNo(Video::IsFullScreen()); },
       [] { Video::ChooseFullScreen(!Video::IsFullScreen()); }},
  });
  IBrellinText* title = TitleText(root, "ParentsTitle", T(u"Для взрослых"), 0.42f * H);
  Ref<GameObject> titleObj = title ? title->GetGameObj() : nullptr;
  auto buttons = std::make_shared<std::vector<Ref<BtnHelper>>>();
  // After any change every text is written again: a new language changes them all.
  auto refresh = [rows, buttons, titleObj] {
    for (size_t i = 0; i < buttons->size(); ++i)
      if (BtnHelper* b = (*buttons)[i].Get()) b->SetText((*rows)[i].text());
    if (GameObject* t = titleObj.Get())
      if (IBrellinText* view = t->GetComponent<IBrellinText>()) view->SetText(T(u"Для взрослых"));
  };
  for (size_t i = 0; i < rows->size(); ++i) {
    BtnHelper* btn = Row(root, (*rows)[i].name, (0.3f - 0.1f * static_cast<float>(i)) * H, (*rows)[i].text());
    buttons->push_back(btn);
    if (btn)
      btn->OnClick = [rows, i, refresh] {
        (*rows)[i].change();
        refresh();
      };
  }
  if (BtnHelper* back = Row(root, "BtnBack", -0.4f * H, T(u"Назад"))) back->OnClick = [this] { Close(); };
}

void ParentsCorner::Close() {
  if (Transform* root = screen_.Get()) world()->Destroy(root->gameObject());
  screen_ = nullptr;
  answer_ = 0;
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  menu->VisibleMenuScreen(true);
  if (LanguageChoice::Effective() != languageAtOpen_) RetranslateMenu();
}

void ParentsCorner::RetranslateMenu() {
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  if (IBrellinText* title = menu->menuTitleTextM()) title->SetText(T(u"Вельмира"));
  if (BtnHelper* b = menu->btnStartScrt.Get()) b->SetText(T(menu->isContinueMode ? u"Продолжить" : u"Старт"));
  if (BtnHelper* b = menu->btnAboutScrt.Get()) b->SetText(T(u"Об игре"));
  if (BtnHelper* b = menu->btnExitScrt.Get()) b->SetText(T(u"Выход"));
}

}  // namespace vel
