/*
 * Puts a mitten icon on the title screen and, after a long hold on it, asks a small sum before
 * showing the settings meant for adults. OnFrame drives it: PlaceIcon keeps the icon in its
 * corner, KeysFrame serves an open screen, and HoldFrame counts the hold and calls OpenGate. A
 * right answer leads through Answered to BuildSettings, or to the callback that AskGate left in
 * onRight_. The gate and the settings share screen_, focus_ and the row lists, which NewScreen
 * empties before it builds and Close empties at the end. The settings are plain rows of text,
 * press and arrow functions, so RefreshSettings can rewrite them after a change.
 */
#include "menu/parents_corner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/audio_settings.h"
#include "core/controls_size.h"
#include "core/hints_setting.h"
#include "core/journey_signals.h"
#include "l10n/language_choice.h"
#include "l10n/localization.h"
#include "menu/btn_helper.h"
#include "menu/main_menu.h"
#include "menu/solid_panel.h"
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

constexpr float kIconScale = 1.2f;         // the mitten is 2 units wide: a small icon
constexpr float kCornerHiddenDepth = 100;  // as the menu hides its own items: behind the background
constexpr float kShadeDepth = 0.5f;        // behind the corner's texts, in front of the title's picture
constexpr Color kShadeColor{0.03f, 0.05f, 0.15f, 0.8f};

// Widens char by char, so it is right for ASCII only: a letter of several UTF-8 bytes would come
// out as several wrong characters.
std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::u16string T(std::u16string_view key) { return Localization::Translate(key); }
std::u16string YesNo(bool yes) { return T(yes ? u"Да" : u"Нет"); }
std::u16string Percent(float v) { return U16(std::to_string(static_cast<int>(std::lround(v * 100)))) + u"%"; }
// 0 -> 25 -> 50 -> 75 -> 100 -> 0 %.
float NextVolume(float v) { return static_cast<float>((static_cast<int>(std::lround(v * 4)) + 1) % 5) / 4; }

// The two languages are named in their own tongue and not translated, so a reader can find theirs
// whatever is set now. Any other code, the empty one too, reads as the system's choice.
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
    // Medium leaves the switch, so the return below serves it and also any value outside the enum.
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

// 0 .. 100 % in steps of 25, one step down or up.
float StepVolume(float v, int dir) {
  // Works in whole quarters and stops at both ends: 0.75 is 3, one step up gives 4, that is 1.0,
  // and another step up stays there.
  return static_cast<float>(std::clamp(static_cast<int>(std::lround(v * 4)) + dir, 0, 4)) / 4;
}

// The stored language choices in the order the row goes through them: the system's, Russian, English.
constexpr const char* kLanguages[] = {"", "ru", "en"};
void StepLanguage(int dir) {
  const std::string now = LanguageChoice::Stored();
  // A stored code that is not in the list counts as the first entry.
  int at = 0;
  for (int i = 0; i < 3; ++i)
    if (now == kLanguages[i]) at = i;
  // The + 3 keeps the left side of % from going negative: from entry 0 one step back is (0 - 1 +
  // 3) % 3 = 2, English.
  LanguageChoice::Store(kLanguages[(at + dir + 3) % 3]);
}

// Needs the enum's values to be 0, 1 and 2. From 2 one step up gives 0 with round, as a press
// does, and stays 2 without it, as the arrows do.
ControlsSize::Step StepSize(int dir, bool round) {
  const int now = static_cast<int>(ControlsSize::Current());
  return static_cast<ControlsSize::Step>(round ? (now + dir + 3) % 3 : std::clamp(now + dir, 0, 2));
}

bool KeyDown(KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); }

}  // namespace

ParentsCorner* ParentsCorner::AddTo(MainMenu& menu) {
  GameObject* go = menu.world()->CreateObject(kObjectName, menu.transform());
  go->transform()->SetLocalScale({kIconScale, kIconScale, 1});
  auto* look = go->AddComponent<Sprite>();
  look->collection = "Items";
  look->spriteName = "item_mitten";
  go->AddComponent<BoxCollider>();  // sized with the screen by PlaceIcon
  auto* corner = go->AddComponent<ParentsCorner>();
  // Must be set before PlaceIcon, since IconShown answers false without a menu and the icon would
  // be placed as hidden.
  corner->menu_ = &menu;
  corner->PlaceIcon();
  return corner;
}

// Decides more than the look: the icon's touch box and the F1 or Select hold depend on it too. A
// screen height of 0 counts as not shown.
bool ParentsCorner::IconShown() const {
  MainMenu* menu = menu_.Get();
  return menu && menu->screenType == ScreenType::Main && !IsOpen() && MCtrl::ScreenHeight > 0;
}

void ParentsCorner::PlaceIcon() {
  const bool shown = IconShown();
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight, p = MCtrl::padding;
  // Half of the 2 units of the mitten's width, scaled: 1 * kIconScale. It keeps the whole icon
  // inside the padding.
  const float half = kIconScale;
  transform()->SetLocalPosition(
      {-0.5f * W + 3 * p + half, 0.5f * H - 3 * p - half, shown ? -1 : kCornerHiddenDepth});
  if (BoxCollider* box = GetComponent<BoxCollider>()) {
    // The touch area is a finger's size (the menu's least) even where the mitten looks smaller.
    const float side = std::max(2.0f, MainMenu::MinTouchSide() / kIconScale);
    // PlaceIcon runs in every frame, so the box is rebuilt only when its side changes. The side is
    // in the icon's own units, hence the division by the scale: a least side of 3 becomes 3 / 1.2
    // = 2.5.
    if (box->size.x != side) {
      box->size = {side, side, 0};
      box->Refresh();
    }
    box->SetEnabled(shown);
  }
}

// Starts the count from zero, so short presses do not add up to a long one.
void ParentsCorner::OnPointerDown() {
  holding_ = true;
  held_ = 0;
}

void ParentsCorner::OnPointerUp() { holding_ = false; }

void ParentsCorner::OnFrame() {
  PlaceIcon();
  // Keys come before the hold, so a gate that HoldFrame opens reads its first key in the next
  // frame.
  if (IsOpen()) KeysFrame();
  HoldFrame();
}

void ParentsCorner::HoldFrame() {
  // Ends a press whose OnPointerUp never arrived; otherwise the count would run on with nothing
  // touching the screen.
  if (holding_ && !Input::GetMouseButton(0) && Input::TouchCount() == 0) holding_ = false;
  // F1 or the pad's Select held on the title screen counts as holding the mitten.
  const bool keyHeld = IconShown() && (Input::GetKey(KeyCode::F1) || Input::GetKey(KeyCode::PadSelect));
  // keyHolding_ still has the last frame's value here, so this catches the moment the key goes
  // down. If the pointer is already holding, its count goes on.
  if (keyHeld && !keyHolding_ && !holding_) held_ = 0;
  keyHolding_ = keyHeld;
  const bool held = holding_ || keyHolding_;
  // Growing a little while held shows that something is coming.
  const float grow = held ? 1 + 0.3f * std::min(held_ / kHoldSeconds, 1.0f) : 1;
  // Halfway through the hold grow is 1.15, which makes the scale 1.38; without a hold it returns
  // to 1.2.
  transform()->SetLocalScale({kIconScale * grow, kIconScale * grow, 1});
  if (!held) return;
  held_ += Time::DeltaTime();
  if (held_ >= kHoldSeconds) {
    // Cleared before the gate opens, so a finger still down does not open it again: the pointer
    // needs a new OnPointerDown.
    holding_ = keyHolding_ = false;
    OpenGate();
  }
}

void ParentsCorner::KeysFrame() {
  // The pad's B also holds Return (it takes a friend in play): here it means back, as Escape does,
  // and its Return presses nothing.
  if (KeyDown(KeyCode::Escape, KeyCode::PadB)) {
    Close();
    return;
  }
  const bool up = KeyDown(KeyCode::UpArrow, KeyCode::W), down = KeyDown(KeyCode::DownArrow, KeyCode::S);
  const bool left = KeyDown(KeyCode::LeftArrow, KeyCode::A), right = KeyDown(KeyCode::RightArrow, KeyCode::D);
  if (atGate_) {
    // The answers side by side, back under them: every arrow walks that one line.
    focus_.Move((right || down ? 1 : 0) - (left || up ? 1 : 0));
  } else {
    focus_.Move((down ? 1 : 0) - (up ? 1 : 0));
    // Left and right together give 0 and change nothing. The back button is not in rowButtons_, so
    // the arrows leave it alone.
    const int dir = (right ? 1 : 0) - (left ? 1 : 0);
    for (size_t i = 0; dir != 0 && i < rows_.size() && i < rowButtons_.size(); ++i)
      if (rowButtons_[i].Get() == focus_.Current()) {
        // The arrows use step, a press uses next: at 100 % the right arrow stays there, while a
        // press goes round to 0.
        rows_[i].step(dir);
        RefreshSettings();
        break;
      }
  }
  if (KeyDown(KeyCode::Return, KeyCode::Space))
    if (BtnHelper* b = focus_.Current(); b && b->OnClick) b->OnClick();
}

// Makes the root for the gate or the settings and removes the one before, so at most one of them
// exists. Focus and rows are emptied first, as they refer to the old screen's buttons; the caller
// fills them again afterwards.
Transform* ParentsCorner::NewScreen(const char* name) {
  focus_.Clear();
  rows_.clear();
  rowButtons_.clear();
  if (Transform* old = screen_.Get()) world()->Destroy(old->gameObject());
  MainMenu* menu = menu_.Get();
  GameObject* go = world()->CreateObject(name, menu ? menu->transform() : transform()->Parent());
  go->transform()->SetLocalPosition({0, 0, 0});
  screen_ = go->transform();
  // A shade over the title's picture keeps every text readable, on the snow too.
  GameObject* shadeObj = world()->CreateObject("Shade", go->transform());
  shadeObj->transform()->SetLocalPosition({0, 0, kShadeDepth});
  auto* shade = shadeObj->AddComponent<SolidPanel>();
  shade->color = kShadeColor;
  // A tenth larger than the screen, so the shade reaches 5 % past each edge.
  shade->SetSize({1.1f * MCtrl::ScreenWidth, 1.1f * MCtrl::ScreenHeight});
  return go->transform();
}

// The frame of closing still counts as busy. Otherwise the Escape that closed the corner could
// also reach the title menu's keys in the same frame, depending on which component runs first.
bool ParentsCorner::Busy() const { return IsOpen() || closedFrame_ == Time::FrameCount(); }

void ParentsCorner::AskGate(std::function<void()> onRight) {
  OpenGate();
  // Set after OpenGate, which clears onRight_. If the gate did not open, the callback is dropped
  // without being called.
  if (IsOpen()) onRight_ = std::move(onRight);
}

void ParentsCorner::OpenGate() {
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  onRight_ = nullptr;
  menu->ResetAllBtn();
  // Only when nothing was open yet, to pair with the one SetScreenAside(false) in Close.
  if (!IsOpen()) menu->SetScreenAside(true);
  // Kept for Close, which compares it to learn whether the title's texts need translating again.
  languageAtOpen_ = LanguageChoice::Effective();
  const int a = Random::Range(3, 10), b = Random::Range(3, 10);
  Transform* root = NewScreen("parentsGateObj");
  // Both numbers are at least 3, so the sum is at least 6 and 0 is free to mean that no question
  // is waiting.
  answer_ = a + b;
  atGate_ = true;
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight;
  TitleText(root, "GateTitle", T(u"Для взрослых"), 0.3f * H);
  TitleText(root, "GateSum", U16(std::to_string(a) + " + " + std::to_string(b) + " = ?"), 0.12f * H);
  // Far enough apart in a narrow window too.
  const float apart = 0.3f * std::min(W, H);
  const int shift = Random::Range(0, 3);
  std::vector<Ref<BtnHelper>> order;
  for (int i = 0; i < 3; ++i) {
    // Gives the sum, one less and one more, each once, in an order turned by shift. With a sum of
    // 12 and shift 1 the buttons read 12, 13, 11.
    const int value = answer_ + (i + shift) % 3 - 1;
    BtnHelper* btn =
        BtnHelper::CreateBtn(root, "BtnAnswer" + std::to_string(i), {(i - 1) * apart, -0.1f * H, 0}, false);
    if (!btn) continue;
    btn->SetText(U16(std::to_string(value)));
    btn->OnClick = [this, value] { Answered(value); };
    order.push_back(btn);
  }
  if (BtnHelper* back = BtnHelper::CreateBtn(root, "BtnBack", {0, -0.38f * H, 0}, false)) {
    back->SetText(T(u"Назад"));
    back->OnClick = [this] { Close(); };
    order.push_back(back);
  }
  focus_.Reset(root, std::move(order));
}

void ParentsCorner::Answered(int value) {
  const bool right = answer_ != 0 && value == answer_;
  // The question is used up by the first answer, right or wrong; a second call finds 0 and counts
  // as wrong.
  answer_ = 0;
  if (right && onRight_) {
    // Moved out first because Close clears onRight_; it then runs with the corner already closed.
    auto passed = std::move(onRight_);
    Close();
    passed();
  } else if (right) {
    BuildSettings();
  } else {
    Close();
  }
}

BtnHelper* ParentsCorner::Row(Transform* root, const char* name, float y, const std::u16string& text) {
  BtnHelper* btn = BtnHelper::CreateBtn(root, name, {0, y, 0}, false);
  if (!btn) return nullptr;
  btn->SetText(text);
  return btn;
}

void ParentsCorner::BuildSettings() {
  Transform* root = NewScreen("parentsScrObj");
  atGate_ = false;
  forgetStep_ = 0;
  const float H = MCtrl::ScreenHeight;
  // Filled after NewScreen, which clears the list. Each row has its name, a function that reads
  // the current text, one for a press and one for the arrows.
  rows_ = {
      {"BtnMusic", [] { return T(u"Музыка") + u": " + Percent(AudioSettings::MusicVolume()); },
       [] { AudioSettings::SetMusicVolume(NextVolume(AudioSettings::MusicVolume())); },
       [](int d) { AudioSettings::SetMusicVolume(StepVolume(AudioSettings::MusicVolume(), d)); }},
      {"BtnSounds", [] { return T(u"Звуки") + u": " + Percent(AudioSettings::SoundVolume()); },
       [] { AudioSettings::SetSoundVolume(NextVolume(AudioSettings::SoundVolume())); },
       [](int d) { AudioSettings::SetSoundVolume(StepVolume(AudioSettings::SoundVolume(), d)); }},
      {"BtnVoices", [] { return T(u"Голоса") + u": " + Percent(AudioSettings::VoiceVolume()); },
       [] { AudioSettings::SetVoiceVolume(NextVolume(AudioSettings::VoiceVolume())); },
       [](int d) { AudioSettings::SetVoiceVolume(StepVolume(AudioSettings::VoiceVolume(), d)); }},
      {"BtnMute", [] { return T(u"Без звука") + u": " + YesNo(AudioSettings::Muted()); },
       [] { AudioSettings::SetMuted(!AudioSettings::Muted()); },
       [](int) { AudioSettings::SetMuted(!AudioSettings::Muted()); }},
      {"BtnLanguage", [] { return T(u"Язык") + u": " + LanguageName(LanguageChoice::Stored()); },
       [] { StepLanguage(1); }, [](int d) { StepLanguage(d); }},
      {"BtnControls", [] { return T(u"Кнопки на экране") + u": " + SizeName(ControlsSize::Current()); },
       [] { ControlsSize::Set(StepSize(1, true)); }, [](int d) { ControlsSize::Set(StepSize(d, false)); }},
      {"BtnFullScreen", [] { return T(u"Полный экран") + u": " + YesNo(Video::IsFullScreen()); },
       [] { Video::ChooseFullScreen(!Video::IsFullScreen()); },
       [](int) { Video::ChooseFullScreen(!Video::IsFullScreen()); }},
      {"BtnHints", [] { return T(u"Подсказки") + u": " + YesNo(HintsSetting::On()); },
       [] { HintsSetting::Set(!HintsSetting::On()); }, [](int) { HintsSetting::Set(!HintsSetting::On()); }},
      // Asks once more before it forgets.
      {"BtnForget", [this] { return T(kForgetTexts[forgetStep_]); },
       [this] {
         // The first press only moves the step from 0 to 1 and so changes the question; the second
         // forgets and goes to 2, where further presses do nothing. Building the screen again
         // starts from 0.
         if (forgetStep_ == 1) JourneySignals::ForgetProgress();
         forgetStep_ = std::min(forgetStep_ + 1, 2);
       },
       [](int) {}},
  };
  IBrellinText* title = TitleText(root, "ParentsTitle", T(u"Для взрослых"), 0.42f * H);
  settingsTitle_ = title ? title->GetGameObj() : nullptr;
  std::vector<Ref<BtnHelper>> order;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // The nine rows run from 0.32 H down to 0.32 - 0.08 * 8 = -0.32 H, and the back button follows
    // one more step down at -0.4 H.
    BtnHelper* btn = Row(root, rows_[i].name, (0.32f - 0.08f * static_cast<float>(i)) * H, rows_[i].text());
    // A button that could not be made is stored as null, so that index i means the same row in
    // rows_ and rowButtons_.
    rowButtons_.push_back(btn);
    if (!btn) continue;
    order.push_back(btn);
    btn->OnClick = [this, i, btn] {
      // A pointer press brings the focus along, so the arrows then act on the row just pressed.
      focus_.Follow(btn);
      rows_[i].next();
      RefreshSettings();
    };
  }
  if (BtnHelper* back = Row(root, "BtnBack", -0.4f * H, T(u"Назад"))) {
    back->OnClick = [this] { Close(); };
    order.push_back(back);
  }
  FitRowsToOneSize();
  focus_.Reset(root, std::move(order));
}

// After any change every text is written again: a new language changes them all.
void ParentsCorner::RefreshSettings() {
  for (size_t i = 0; i < rows_.size() && i < rowButtons_.size(); ++i)
    if (BtnHelper* b = rowButtons_[i].Get()) b->SetText(rows_[i].text());
  // The back button has no entry in rowButtons_ and is found by its object name, which must stay
  // the one BuildSettings gives it.
  if (Transform* root = screen_.Get())
    if (Transform* back = root->Find("BtnBack"))
      if (auto* b = back->gameObject()->GetComponent<BtnHelper>()) b->SetText(T(u"Назад"));
  if (GameObject* t = settingsTitle_.Get())
    if (IBrellinText* view = t->GetComponent<IBrellinText>()) view->SetText(T(u"Для взрослых"));
  FitRowsToOneSize();
  focus_.Show();
}

// One line each, all of one size: the largest at which the longest row still fits the screen's width.
void ParentsCorner::FitRowsToOneSize() {
  const float W = MCtrl::ScreenWidth, H = MCtrl::ScreenHeight;
  std::vector<BtnHelper*> rows;
  for (auto& r : rowButtons_)
    if (BtnHelper* b = r.Get(); b && b->tm) rows.push_back(b);
  if (Transform* root = screen_.Get())
    if (Transform* back = root->Find("BtnBack"))
      if (auto* b = back->gameObject()->GetComponent<BtnHelper>(); b && b->tm) rows.push_back(b);
  // Starts from the largest size allowed; each row then finds its own best size between 0.02 H and
  // 0.07 H, and the smallest of these becomes the common one.
  float size = 0.07f * H;
  for (BtnHelper* b : rows) {
    b->tm->SetTextContainerSize({0.9f * W, 0.085f * H});
    b->tm->FontSize(0.07f * H, 0.02f * H);
    b->SetText(b->GetText());
    size = std::min(size, b->LabelSize());
  }
  // The search lets a row wrap where two lines fit the row's height (fonts with tall lines, on tall
  // screens); a row is one line, so the size comes down until no row is taller than the shortest one
  // (the back button's one word).
  for (int tries = 0; tries < 40; ++tries) {
    float shortest = 0, tallest = 0;
    for (BtnHelper* b : rows) {
      b->tm->FontSize(size);
      b->SetText(b->GetText());
      const float h = b->tm->GetPreferredHeight();
      // 0 stands for no row measured yet.
      shortest = shortest == 0 ? h : std::min(shortest, h);
      tallest = std::max(tallest, h);
    }
    // A wrapped row is about twice as tall as a single line: heights of 1 and 2 fail the test,
    // while small differences between fonts' lines pass. With no rows both are 0 and the loop
    // ends.
    if (tallest <= 1.5f * shortest) break;
    // Forty such steps would leave about 13 % of the size, so this may go below the 0.02 H of the
    // search above.
    size *= 0.95f;
  }
}

// May be called with nothing open: the frame mark and the title's return depend on wasOpen, and
// the rest just clears what is already empty.
void ParentsCorner::Close() {
  const bool wasOpen = IsOpen();
  if (wasOpen) closedFrame_ = Time::FrameCount();
  onRight_ = nullptr;
  focus_.Clear();
  rows_.clear();
  rowButtons_.clear();
  atGate_ = false;
  if (Transform* root = screen_.Get()) world()->Destroy(root->gameObject());
  screen_ = nullptr;
  answer_ = 0;
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  if (wasOpen) menu->SetScreenAside(false);
  // Compares the language in effect, not the stored choice: going from the system's Russian to
  // Russian by name needs no new texts.
  if (LanguageChoice::Effective() != languageAtOpen_) RetranslateMenu();
}

void ParentsCorner::RetranslateMenu() {
  MainMenu* menu = menu_.Get();
  if (!menu) return;
  if (IBrellinText* title = menu->menuTitleTextM()) title->SetText(T(u"Вельмира"));
  // The same button is Start at first and Continue in the pause menu, so its text must follow the
  // mode.
  if (BtnHelper* b = menu->btnStartScrt.Get()) b->SetText(T(menu->isContinueMode ? u"Продолжить" : u"Старт"));
  if (BtnHelper* b = menu->btnAboutScrt.Get()) b->SetText(T(u"Об игре"));
  if (BtnHelper* b = menu->btnExitScrt.Get()) b->SetText(T(u"Выход"));
  // Comes last, because the new words may be longer or shorter than those the buttons were fitted
  // to.
  menu->FitTitleButtons();
}

}  // namespace vel
