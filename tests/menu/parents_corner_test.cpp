/*
 * Drives the parents' corner inside a whole menu scene: a long hold opens a gate with a sum, the
 * right answer leads to the settings rows, and a wrong answer or a back key returns to the title.
 * The fixture builds the menu over an empty settings directory, so rows start from their defaults
 * and stored values can be read back. Tests find buttons by their path under the menu object, work
 * them by clicks or keys, then compare labels and focus with the audio, language and size state
 * behind them. That state is static and shared by all tests in the process, so teardown resets it.
 */
#include "menu/parents_corner.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/audio_settings.h"
#include "core/controls_size.h"
#include "l10n/language_choice.h"
#include "l10n/localization.h"
#include "menu/solid_panel.h"
#include "menu_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/application.h"
#include "platform/core/settings.h"
#include "platform/video/video.h"

namespace vel {
namespace {

class ParentsCornerTest : public MenuSceneTest {
 protected:
  // The order matters: the settings directory must be in place before ControlsSize reads its step
  // and before the menu is built from stored values. English is forced because the tests compare
  // whole labels, which would otherwise follow the machine's language.
  void SetUp() override {
    MenuSceneTest::SetUp();
    // The process id keeps test processes running side by side out of each other's settings; a
    // directory left by an earlier process with the same id is removed first.
    dir = std::filesystem::temp_directory_path() / ("vel-parents-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
    ControlsSize::Reload();
    Application::SetLanguageOverride("en");
    menu->Init();
    menu->Show(false);
    Frames(1);
    Transform* t = menuObj->transform()->Find(ParentsCorner::kObjectName);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use corner without
    // a null check.
    ASSERT_NE(t, nullptr);
    corner = t->gameObject()->GetComponent<ParentsCorner>();
    ASSERT_NE(corner, nullptr);
  }
  void TearDown() override {
    Application::SetLanguageOverride("");
    // The mixes and mute live outside the world. Left changed, they would break the next test that
    // expects its rows to begin at 100% and unmuted.
    Audio::SetMixVolume(Audio::AudioMix::Music, 1);
    Audio::SetMixVolume(Audio::AudioMix::Sound, 1);
    Audio::SetMixVolume(Audio::AudioMix::Voice, 1);
    Audio::SetMuted(false);
    Video::SetFullScreen(false);  // the video state outlives the test's world
    ControlsSize::Reload();
    std::filesystem::remove_all(dir);
    MenuSceneTest::TearDown();
  }
  // Only queues the event; it takes effect when a later frame reads the input.
  static void Mouse(bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    Input::Queue(e);
  }
  // Holds the icon for `seconds` (the pointer moment comes from the collider, the button from input).
  void Hold(float seconds) {
    // The button goes down a frame before the pointer call, so the corner already sees it held
    // when the hold begins. The button is still down on return: a caller that wants the hold to
    // end sends Mouse(false).
    Mouse(true);
    Frames(1);
    corner->OnPointerDown();
    Seconds(seconds);
  }
  // Gives null both when the path does not exist and when the object there has no BtnHelper, so
  // callers can use it to test whether a screen has been built.
  BtnHelper* Button(const char* screen, const std::string& name) {
    Transform* t = menuObj->transform()->Find(std::string(screen) + "/" + name);
    return t ? t->gameObject()->GetComponent<BtnHelper>() : nullptr;
  }
  // Returns the first button whose match with the sum equals `right`. With the answer 12 and
  // labels 9, 12, 14, true gives BtnAnswer1 and false gives BtnAnswer0. The digits are ASCII, so
  // copying them one by one into a UTF-16 string is enough for the comparison.
  BtnHelper* AnswerButton(bool right) {
    const std::string answer = std::to_string(corner->Answer());
    for (int i = 0; i < 3; ++i) {
      BtnHelper* b = Button("parentsGateObj", "BtnAnswer" + std::to_string(i));
      if (b && (b->GetText() == std::u16string(answer.begin(), answer.end())) == right) return b;
    }
    return nullptr;
  }
  // The short way to the settings: it skips the three-second hold and answers the sum correctly,
  // and the frame lets the new screen settle.
  void Open() {
    corner->OpenGate();
    Click(AnswerButton(true));
    Frames(1);
  }
  // The start button's depth tells whether the title is up: it lies at z 0 there and is moved off
  // it while the corner is open.
  bool TitleShown() const { return menu->btnStartScrt->transform()->LocalPosition().z == 0; }
  // One press: down in one frame, up in the next.
  void Press(KeyCode key, int times = 1) {
    // Each repeat has its own release frame, so three presses of the down arrow make three moves,
    // from BtnMusic by way of BtnSounds and BtnVoices to BtnMute.
    for (int i = 0; i < times; ++i) {
      Key(key, true);
      Frames(1);
      Key(key, false);
      Frames(1);
    }
  }
  std::string FocusedName() const {
    const BtnHelper* b = corner->Focused();
    return b ? b->name() : "";
  }

  std::filesystem::path dir;
  ParentsCorner* corner = nullptr;
};

TEST_F(ParentsCornerTest, TheIconSitsInTheTopLeftCornerOfTheTitleScreenOnly) {
  const Vector3 at = corner->transform()->LocalPosition();
  EXPECT_LT(at.x, -0.4f * MCtrl::ScreenWidth);
  EXPECT_GT(at.y, 0.4f * MCtrl::ScreenHeight);
  EXPECT_LT(at.z, 0);  // in front of the background
  // The collider is what the pointer hits, so switching it off on the about screen keeps a hold
  // from starting there.
  EXPECT_TRUE(corner->GetComponent<BoxCollider>()->Enabled());
  menu->VisibleAboutScreen();
  Frames(1);
  EXPECT_FALSE(corner->GetComponent<BoxCollider>()->Enabled());
}

TEST_F(ParentsCornerTest, OnlyAHoldOfThreeSecondsOpensTheGate) {
  Hold(2.8f);
  EXPECT_FALSE(corner->IsOpen());
  Mouse(false);
  // With this second the time since the press is 3.8 s, past the limit, so the count must stop
  // when the button is let go.
  Seconds(1);
  EXPECT_FALSE(corner->IsOpen());  // let go too early: nothing
  Hold(3.1f);
  ASSERT_TRUE(corner->IsOpen());
  EXPECT_GE(corner->Answer(), 6);
  EXPECT_LE(corner->Answer(), 18);
  EXPECT_FALSE(TitleShown());
}

TEST_F(ParentsCornerTest, AWrongSumGoesBackToTheTitleAndTheRightOneToTheSettings) {
  // Opened directly, since the hold has a test of its own.
  corner->OpenGate();
  Click(AnswerButton(false));
  Frames(1);
  EXPECT_FALSE(corner->IsOpen());
  EXPECT_TRUE(TitleShown());
  Open();
  EXPECT_TRUE(corner->IsOpen());
  EXPECT_NE(Button("parentsScrObj", "BtnMusic"), nullptr);
  Click(Button("parentsScrObj", "BtnBack"));
  Frames(1);
  EXPECT_FALSE(corner->IsOpen());
  EXPECT_TRUE(TitleShown());
  EXPECT_FALSE(std::filesystem::exists(Settings::FilePath()));  // looked, changed nothing
}

struct RowCase {
  const char* button;
  std::u16string before, after;
};

// A click on a volume row at 100% wraps round to 0%, while the arrow keys stop at the ends. The
// `before` labels also pin the defaults of a first start.
TEST_F(ParentsCornerTest, EachRowChangesItsSettingAtOnceAndStoresIt) {
  Open();
  const RowCase cases[] = {
      {"BtnMusic", u"Music: 100%", u"Music: 0%"},
      {"BtnSounds", u"Sounds: 100%", u"Sounds: 0%"},
      {"BtnMute", u"Mute: No", u"Mute: Yes"},
      {"BtnControls", u"On-screen buttons: Medium", u"On-screen buttons: Large"},
      {"BtnFullScreen", u"Full screen: No", u"Full screen: Yes"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.button);
    BtnHelper* b = Button("parentsScrObj", c.button);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetText(), c.before);
    Click(b);
    EXPECT_EQ(b->GetText(), c.after);
  }
  EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Music), 0);
  EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Sound), 0);
  EXPECT_TRUE(Audio::Muted());
  EXPECT_EQ(ControlsSize::Current(), ControlsSize::Step::Large);
  Settings::Reload();  // as the next start reads them
  // Volumes are stored as fractions with two decimals, so 0% is "0.00" and 75% is "0.75"; switches
  // are stored as "0" or "1".
  EXPECT_EQ(Settings::GetString(AudioSettings::kMusicVolumeKey), "0.00");
  EXPECT_EQ(Settings::GetString(AudioSettings::kMuteKey), "1");
  EXPECT_EQ(Settings::GetString(ControlsSize::kKey), "large");
  EXPECT_EQ(Settings::GetString("video_fullscreen"), "1");
  ControlsSize::Reload();
  EXPECT_EQ(ControlsSize::Current(), ControlsSize::Step::Large);  // read back, not only stored
}

TEST_F(ParentsCornerTest, TheLanguageRowCyclesRussianEnglishAndTheSystemsAndTheTitleFollows) {
  Application::SetLanguageOverride("");  // the stored choice decides now
  Open();
  BtnHelper* lang = Button("parentsScrObj", "BtnLanguage");
  ASSERT_NE(lang, nullptr);
  // Nothing is stored yet, which means the system's language. Clicks go from there to "ru", then
  // "en", then back to the empty choice.
  Click(lang);
  EXPECT_EQ(LanguageChoice::Stored(), "ru");
  EXPECT_EQ(lang->GetText(), u"Язык: Русский");
  // The other rows change language along with the one clicked, without reopening the screen.
  EXPECT_EQ(Button("parentsScrObj", "BtnMusic")->GetText(), u"Музыка: 100%");
  Click(Button("parentsScrObj", "BtnBack"));
  Frames(1);
  EXPECT_EQ(menu->btnStartScrt->GetText(), u"Старт");
  Open();
  // Looked up afresh because the screen was closed and opened again; the earlier pointer is not
  // relied on.
  lang = Button("parentsScrObj", "BtnLanguage");
  Click(lang);
  EXPECT_EQ(LanguageChoice::Stored(), "en");
  EXPECT_EQ(lang->GetText(), u"Language: English");
  Click(lang);
  EXPECT_EQ(LanguageChoice::Stored(), "");
  Settings::Reload();
  // Following the system is stored as no key at all, not as a key with an empty value.
  EXPECT_FALSE(Settings::HasKey(LanguageChoice::kKey));
}

// Without a pointer: a key held for 3 s on the title screen stands for holding the mitten; other keys
// and shorter holds leave the title as it is.
TEST_F(ParentsCornerTest, F1OrThePadsSelectHeldThreeSecondsOpensTheGate) {
  // The flag says whether the key opens the gate. Escape and the left arrow have other uses in the
  // menu, so a long hold of them must not count.
  const std::pair<KeyCode, bool> cases[] = {
      {KeyCode::F1, true},     {KeyCode::PadSelect, true}, {KeyCode::RightControl, false},
      {KeyCode::Shift, false}, {KeyCode::Escape, false},   {KeyCode::LeftArrow, false}};
  for (auto [key, opens] : cases) {
    SCOPED_TRACE(KeyName(key));
    Key(key, true);
    Seconds(2.8f);
    EXPECT_FALSE(corner->IsOpen());
    // The same hold goes on to 3.2 s, so the two checks enclose the three-second limit.
    Seconds(0.4f);
    EXPECT_EQ(corner->IsOpen(), opens);
    EXPECT_EQ(TitleShown(), !opens);
    Key(key, false);
    Frames(1);
    if (opens) {
      EXPECT_EQ(FocusedName(), "BtnAnswer0");
    }
    // Called for every key, so that each case starts from the title whether or not the last one
    // opened the gate.
    corner->Close();
    Frames(1);
  }
  Key(KeyCode::F1, true);  // let go too early, then held again: the 3 s start over
  Seconds(2);
  Key(KeyCode::F1, false);
  Frames(1);
  Key(KeyCode::F1, true);
  Seconds(2);
  EXPECT_FALSE(corner->IsOpen());
  Key(KeyCode::F1, false);
  Frames(1);
  menu->VisibleAboutScreen();  // only on the title screen
  Key(KeyCode::F1, true);
  Seconds(3.5f);
  EXPECT_FALSE(corner->IsOpen());
  Key(KeyCode::F1, false);
  Frames(1);
}

TEST_F(ParentsCornerTest, TheArrowsWalkTheGateAndReturnOrSpacePressesTheFocusedAnswer) {
  corner->OpenGate();
  Frames(1);
  // In the gate all four directions walk one row: three answers, then BtnBack. Right, down and D
  // go forward, left, up, W and A go back, and both ends hold. In the settings left and right
  // change values instead.
  const std::pair<KeyCode, const char*> walk[] = {
      {KeyCode::RightArrow, "BtnAnswer1"}, {KeyCode::DownArrow, "BtnAnswer2"},
      {KeyCode::RightArrow, "BtnBack"},    {KeyCode::D, "BtnBack"},  // the end: it stays
      {KeyCode::LeftArrow, "BtnAnswer2"},  {KeyCode::UpArrow, "BtnAnswer1"},
      {KeyCode::W, "BtnAnswer0"},          {KeyCode::A, "BtnAnswer0"}};
  EXPECT_EQ(FocusedName(), "BtnAnswer0");
  for (auto [key, focused] : walk) {
    Press(key);
    EXPECT_EQ(FocusedName(), focused) << KeyName(key);
  }
  // The wrong answer comes first and closes the corner, so the second round has to open it again.
  // The right one comes last and leaves the settings open for the checks after the loop.
  for (auto [press, right] : {std::pair{KeyCode::Return, false}, std::pair{KeyCode::Space, true}}) {
    SCOPED_TRACE(KeyName(press));
    if (!corner->IsOpen()) corner->OpenGate();
    Frames(1);
    BtnHelper* answer = AnswerButton(right);
    // Focus starts on BtnAnswer0, so two moves reach the last answer; the bound of three ends the
    // loop if the focus gets stuck.
    for (int i = 0; i < 3 && corner->Focused() != answer; ++i) Press(KeyCode::RightArrow);
    ASSERT_EQ(corner->Focused(), answer);
    Press(press);
    EXPECT_EQ(corner->IsOpen(), right);
    EXPECT_EQ(TitleShown(), !right);
  }
  EXPECT_NE(Button("parentsScrObj", "BtnMusic"), nullptr);
  EXPECT_EQ(FocusedName(), "BtnMusic");
}

// Escape, the pad's Start (Escape) and the pad's B go back; B also holds Return, which then presses
// nothing (the focused row, mute, stays as it was).
TEST_F(ParentsCornerTest, EscapeOrThePadsBGoesBackWithoutPressingAnything) {
  const std::vector<std::vector<KeyCode>> cases = {
      {KeyCode::Escape}, {KeyCode::PadB}, {KeyCode::Return, KeyCode::PadB}};
  for (const auto& keys : cases) {
    SCOPED_TRACE(KeyName(keys.back()) + std::string(keys.size() > 1 ? " with Return" : ""));
    corner->OpenGate();
    Frames(1);
    // All keys go down within one frame, so Return and PadB are seen together. Return alone a
    // frame earlier would count as a press of the focused answer.
    for (KeyCode k : keys) Key(k, true);
    Frames(1);
    for (KeyCode k : keys) Key(k, false);
    Frames(1);
    EXPECT_FALSE(corner->IsOpen());
    EXPECT_TRUE(TitleShown());
    Open();
    // Mute is chosen because a Return that got through would switch it to Yes and show in the last
    // check.
    Press(KeyCode::DownArrow, 3);
    ASSERT_EQ(FocusedName(), "BtnMute");
    for (KeyCode k : keys) Key(k, true);
    Frames(1);
    for (KeyCode k : keys) Key(k, false);
    Frames(1);
    EXPECT_FALSE(corner->IsOpen());
    EXPECT_TRUE(TitleShown());
    EXPECT_FALSE(AudioSettings::Muted());
  }
}

struct KeyStep {
  KeyCode key;
  int times;
  const char* focused;
  std::u16string text;  // of the focused button afterwards
};

TEST_F(ParentsCornerTest, UpAndDownMoveBetweenTheRowsLeftAndRightChangeTheFocusedOne) {
  Open();
  // The steps form one chain, each starting from the focus and values the last one left, so moving
  // a line changes those after it. Volumes move by 25 points and stop at the ends: from 75%, four
  // left presses give 50, 25, 0 and 0 again. The size stops too: from Medium two lefts end on
  // Small, and three rights then end on Large.
  const KeyStep steps[] = {
      {KeyCode::RightArrow, 1, "BtnMusic", u"Music: 100%"},  // the top: it stays
      {KeyCode::LeftArrow, 1, "BtnMusic", u"Music: 75%"},
      {KeyCode::LeftArrow, 4, "BtnMusic", u"Music: 0%"},  // and the bottom
      {KeyCode::UpArrow, 1, "BtnMusic", u"Music: 0%"},
      {KeyCode::DownArrow, 1, "BtnSounds", u"Sounds: 100%"},
      {KeyCode::LeftArrow, 2, "BtnSounds", u"Sounds: 50%"},
      {KeyCode::RightArrow, 1, "BtnSounds", u"Sounds: 75%"},
      {KeyCode::DownArrow, 1, "BtnVoices", u"Voices: 100%"},
      {KeyCode::LeftArrow, 3, "BtnVoices", u"Voices: 25%"},
      {KeyCode::DownArrow, 1, "BtnMute", u"Mute: No"},
      {KeyCode::RightArrow, 1, "BtnMute", u"Mute: Yes"},
      {KeyCode::LeftArrow, 1, "BtnMute", u"Mute: No"},
      {KeyCode::S, 1, "BtnLanguage", u"Language: As the system"},
      {KeyCode::LeftArrow, 1, "BtnLanguage", u"Language: English"},
      {KeyCode::LeftArrow, 1, "BtnLanguage", u"Language: Русский"},
      {KeyCode::RightArrow, 1, "BtnLanguage", u"Language: English"},
      {KeyCode::DownArrow, 1, "BtnControls", u"On-screen buttons: Medium"},
      {KeyCode::LeftArrow, 2, "BtnControls", u"On-screen buttons: Small"},
      {KeyCode::RightArrow, 3, "BtnControls", u"On-screen buttons: Large"},
      {KeyCode::DownArrow, 1, "BtnFullScreen", u"Full screen: No"},
      {KeyCode::RightArrow, 1, "BtnFullScreen", u"Full screen: Yes"},
      {KeyCode::DownArrow, 1, "BtnHints", u"Hints: Yes"},
      {KeyCode::RightArrow, 1, "BtnHints", u"Hints: No"},
      {KeyCode::LeftArrow, 1, "BtnHints", u"Hints: Yes"},
      {KeyCode::DownArrow, 1, "BtnForget", u"Forget progress"},
      {KeyCode::DownArrow, 1, "BtnBack", u"Back"},
      {KeyCode::RightArrow, 1, "BtnBack", u"Back"},  // nothing to change
      {KeyCode::DownArrow, 1, "BtnBack", u"Back"},
  };
  for (const KeyStep& s : steps) {
    Press(s.key, s.times);
    // A fatal check, because the label is read through this pointer just below.
    ASSERT_NE(corner->Focused(), nullptr);
    EXPECT_EQ(FocusedName(), s.focused) << KeyName(s.key) << " x" << s.times;
    EXPECT_EQ(corner->Focused()->GetText(), s.text) << KeyName(s.key) << " x" << s.times;
  }
  EXPECT_TRUE(corner->IsOpen());
  EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Music), 0);
  EXPECT_FLOAT_EQ(Audio::MixVolume(Audio::AudioMix::Sound), 0.75f);
  Settings::Reload();  // as the next start reads them
  EXPECT_EQ(Settings::GetString(AudioSettings::kMusicVolumeKey), "0.00");
  EXPECT_EQ(Settings::GetString(AudioSettings::kSoundVolumeKey), "0.75");
  EXPECT_EQ(Settings::GetString(AudioSettings::kVoiceVolumeKey), "0.25");
  EXPECT_EQ(Settings::GetString(AudioSettings::kMuteKey), "0");
  // The language steps ran from the system's back to English and Russian, then forward once, so
  // "en" is what remains.
  EXPECT_EQ(Settings::GetString(LanguageChoice::kKey), "en");
  EXPECT_EQ(Settings::GetString(ControlsSize::kKey), "large");
  EXPECT_EQ(Settings::GetString("video_fullscreen"), "1");
  Press(KeyCode::Return);  // on Back
  EXPECT_FALSE(corner->IsOpen());
}

// The focused button has a bar behind it and the bright label; a click moves the focus too.
TEST_F(ParentsCornerTest, TheFocusIsMarkedAndFollowsClicks) {
  Open();
  // Found once and used for every check below: the same bar moves from row to row.
  Transform* bar = menuObj->transform()->Find("parentsScrObj/FocusBar");
  ASSERT_NE(bar, nullptr);
  auto* look = bar->gameObject()->GetComponent<SolidPanel>();
  ASSERT_NE(look, nullptr);
  // Checks the whole mark for one button: the bar shares its height on the screen, lies behind it
  // and reaches past the text both ways, and the label has the selected colour. A fatal check in
  // here leaves only the lambda, not the test.
  auto expectMarked = [&](const char* name) {
    BtnHelper* b = Button("parentsScrObj", name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FocusedName(), name);
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, b->transform()->LocalPosition().y);
    EXPECT_GT(bar->LocalPosition().z, b->transform()->LocalPosition().z);  // behind the label
    EXPECT_GT(look->size.x, b->tm->GetPreferredWidth());
    EXPECT_GT(look->size.y, b->tm->GetFontSize());
    EXPECT_EQ(b->GetColor(), MCtrl::selColor);
    // A sample of three rows shows that the old focus lost its colour. BtnFullScreen is not among
    // them, so when it has the focus all three must be back to the default.
    for (const char* other : {"BtnMusic", "BtnSounds", "BtnBack"})
      if (std::string(other) != name) {
        EXPECT_EQ(Button("parentsScrObj", other)->GetColor(), MCtrl::defColor);
      }
  };
  expectMarked("BtnMusic");
  Press(KeyCode::DownArrow);
  expectMarked("BtnSounds");
  Click(Button("parentsScrObj", "BtnFullScreen"));
  Frames(1);
  expectMarked("BtnFullScreen");
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// Each settings row is one line at every screen shape: the size search may not let the longest row
// wrap onto a second line that its box cuts off (it did on a 16:10 tablet in Russian).
TEST_F(ParentsCornerTest, EverySettingsRowIsOneLineAtEveryShape) {
  // Replaces the English that SetUp forces.
  Application::SetLanguageOverride("ru");
  struct Shape {
    const char* name;
    float h, w;
  };
  // Height comes before width, and the width follows from the ratio: 26 high at 16:9 is about 46.2
  // wide, and 42 high at 9:19.5 is about 19.4, the narrowest here.
  for (const Shape& s : {Shape{"16:9", 26, 26 * 16.0f / 9}, Shape{"9:16", 38, 38 * 9.0f / 16},
                         Shape{"10:16", 38, 38 * 10.0f / 16}, Shape{"9:19.5", 42, 42 * 9.0f / 19.5f},
                         Shape{"4:3", 37.6f, 37.6f * 4 / 3}}) {
    SCOPED_TRACE(s.name);
    // Set before the screen opens, so that the rows are fitted to this shape.
    SetMetrics(s.h, s.w);
    Open();
    ASSERT_TRUE(corner->IsOpen());
    BtnHelper* back = Button("parentsScrObj", "BtnBack");
    ASSERT_TRUE(back && back->tm);
    // The back label is short enough to stay on one line, which makes its height the measure for
    // the rows.
    const float oneLine = back->tm->GetPreferredHeight();
    ASSERT_GT(oneLine, 0);
    for (const char* row :
         {"BtnMusic", "BtnSounds", "BtnMute", "BtnLanguage", "BtnControls", "BtnFullScreen"}) {
      BtnHelper* b = Button("parentsScrObj", row);
      ASSERT_TRUE(b && b->tm) << row;
      // A wrapped row would be about twice as high as one line, so 1.5 catches it and still allows
      // for small differences in text size.
      EXPECT_LE(b->tm->GetPreferredHeight(), 1.5f * oneLine)
          << row << ": " << testing::PrintToString(b->GetText());
    }
    corner->Close();
    Frames(1);
  }
}

}  // namespace
}  // namespace vel
