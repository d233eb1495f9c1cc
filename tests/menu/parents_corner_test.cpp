#include "menu/parents_corner.h"

#include <unistd.h>

#include <filesystem>

#include "core/audio_settings.h"
#include "core/controls_size.h"
#include "l10n/language_choice.h"
#include "l10n/localization.h"
#include "menu_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/application.h"
#include "platform/core/settings.h"

namespace vel {
namespace {

class ParentsCornerTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("vel-parents-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::SetDirectory(dir.string());
    ControlsSize::Reload();
    Application::SetLanguageOverride("en");
    menu->Init();
    menu->Show(false);
    Frames(1);
    Transform* t = menuObj->transform()->Find(ParentsCorner::kObjectName);
    ASSERT_NE(t, nullptr);
    corner = t->gameObject()->GetComponent<ParentsCorner>();
    ASSERT_NE(corner, nullptr);
  }
  void TearDown() override {
    Application::SetLanguageOverride("");
    Audio::SetMixVolume(Audio::AudioMix::Music, 1);
    Audio::SetMixVolume(Audio::AudioMix::Sound, 1);
    Audio::SetMuted(false);
    ControlsSize::Reload();
    std::filesystem::remove_all(dir);
    MenuSceneTest::TearDown();
  }
  static void Mouse(bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    Input::Queue(e);
  }
  // Holds the icon for `seconds` (the pointer moment comes from the collider, the button from input).
  void Hold(float seconds) {
    Mouse(true);
    Frames(1);
    corner->OnPointerDown();
    Seconds(seconds);
  }
  BtnHelper* Button(const char* screen, const std::string& name) {
    Transform* t = menuObj->transform()->Find(std::string(screen) + "/" + name);
    return t ? t->gameObject()->GetComponent<BtnHelper>() : nullptr;
  }
  BtnHelper* AnswerButton(bool right) {
    const std::string answer = std::to_string(corner->Answer());
    for (int i = 0; i < 3; ++i) {
      BtnHelper* b = Button("parentsGateObj", "BtnAnswer" + std::to_string(i));
      if (b && (b->GetText() == std::u16string(answer.begin(), answer.end())) == right) return b;
    }
    return nullptr;
  }
  void Open() {
    corner->OpenGate();
    Click(AnswerButton(true));
    Frames(1);
  }
  bool TitleShown() const { return menu->btnStartScrt->transform()->LocalPosition().z == 0; }

  std::filesystem::path dir;
  ParentsCorner* corner = nullptr;
};

TEST_F(ParentsCornerTest, TheIconSitsInTheTopLeftCornerOfTheTitleScreenOnly) {
  const Vector3 at = corner->transform()->LocalPosition();
  EXPECT_LT(at.x, -0.4f * MCtrl::ScreenWidth);
  EXPECT_GT(at.y, 0.4f * MCtrl::ScreenHeight);
  EXPECT_LT(at.z, 0);  // in front of the background
  EXPECT_TRUE(corner->GetComponent<BoxCollider>()->Enabled());
  menu->VisibleAboutScreen();
  Frames(1);
  EXPECT_FALSE(corner->GetComponent<BoxCollider>()->Enabled());
}

TEST_F(ParentsCornerTest, OnlyAHoldOfThreeSecondsOpensTheGate) {
  Hold(2.8f);
  EXPECT_FALSE(corner->IsOpen());
  Mouse(false);
  Seconds(1);
  EXPECT_FALSE(corner->IsOpen());  // let go too early: nothing
  Hold(3.1f);
  ASSERT_TRUE(corner->IsOpen());
  EXPECT_GE(corner->Answer(), 6);
  EXPECT_LE(corner->Answer(), 18);
  EXPECT_FALSE(TitleShown());
}

TEST_F(ParentsCornerTest, AWrongSumGoesBackToTheTitleAndTheRightOneToTheSettings) {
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
  EXPECT_EQ(Settings::GetString(AudioSettings::kMusicVolumeKey), "0.00");
  EXPECT_EQ(Settings::GetString(AudioSettings::kMuteKey), "1");
  EXPECT_EQ(Settings::GetString(ControlsSize::kKey), "large");
  EXPECT_EQ(Settings::GetString("video_fullscreen"), "1");
}

TEST_F(ParentsCornerTest, TheLanguageRowCyclesRussianEnglishAndTheSystemsAndTheTitleFollows) {
  Application::SetLanguageOverride("");  // the stored choice decides now
  Open();
  BtnHelper* lang = Button("parentsScrObj", "BtnLanguage");
  ASSERT_NE(lang, nullptr);
  Click(lang);
  EXPECT_EQ(LanguageChoice::Stored(), "ru");
  EXPECT_EQ(lang->GetText(), u"Язык: Русский");
  EXPECT_EQ(Button("parentsScrObj", "BtnMusic")->GetText(), u"Музыка: 100%");
  Click(Button("parentsScrObj", "BtnBack"));
  Frames(1);
  EXPECT_EQ(menu->btnStartScrt->GetText(), u"Старт");
  Open();
  lang = Button("parentsScrObj", "BtnLanguage");
  Click(lang);
  EXPECT_EQ(LanguageChoice::Stored(), "en");
  EXPECT_EQ(lang->GetText(), u"Language: English");
  Click(lang);
  EXPECT_EQ(LanguageChoice::Stored(), "");
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey(LanguageChoice::kKey));
}

}  // namespace
}  // namespace vel
