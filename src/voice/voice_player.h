#pragma once
// The friends' voices. When a bubble opens with a text, the friend's greeting sound plays and then the
// friend says the line, in the language the text is shown in; a new line stops the one before. The
// music is lowered while a voice speaks, a paused game holds it, and the word being said is drawn in
// the bubble's highlight colour over the text. A tap or click on the bubble or on the speaking friend,
// the V key or a gamepad's Y says the line again. The loading story is said while its screen shows.
//
// One player lives in the game scene (object "Voice"); the bubble and the loading screen reach it
// through the free functions below, which do nothing when there is none.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_table.h"
#include "platform/core/object.h"
#include "text/ibrellin_text.h"
#include "voice/voice_index.h"

namespace vel {

class Transform;

class VoicePlayer : public Component {
 public:
  // The friend's greeting (or thanks) sound first, then the words: as long as that sound, within
  // these bounds, or kLeadIn when the friend has none of its own (the shared select sound).
  static constexpr float kLeadIn = 0.4f;
  static constexpr float kLeadInMin = 0.2f;
  static constexpr float kLeadInMax = 0.8f;
  static constexpr float kMusicDuck = 0.35f;                        // the music's volume while a voice speaks
  static constexpr const char* kHighlightColor = "#FFD25AFF";       // the bubble's highlight: lamp yellow
  static constexpr const char* kStoryHighlightColor = "#FF8000FF";  // on the loading screen's light plate

  static void Fields(FieldTable<VoicePlayer>&) {}
  static VoicePlayer* Current();

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  // `key` is shown in `view` for the friend `speaker` (may be null). `duringPause` lets the line speak
  // while the game is paused (the loading story is read in the menu).
  void Say(const std::string& key, Transform* speaker, IBrellinText* view, bool duringPause);
  // The last line again from its start, when its text is still shown.
  void SayAgain();
  void Stop();

  enum class Phase { Idle, LeadIn, Speaking };
  Phase GetPhase() const { return phase_; }
  const VoiceLine* Line() const { return line_; }
  const std::string& LastKey() const { return key_; }
  float Elapsed() const { return elapsed_; }
  float LeadIn() const { return leadIn_; }
  int Word() const { return word_; }
  int Says() const { return says_; }
  bool Held() const { return held_; }

 private:
  void Begin();
  void End();
  bool HitsLine(Vector2 screenPixel) const;
  void ShowWord(int word);
  void FollowView();
  bool WarnOnce(const std::string& file, const std::string& what);

  std::string key_;
  std::string lang_;
  Ref<Transform> speaker_;
  Ref<IBrellinText> view_;
  Ref<IBrellinText> overlay_;
  bool duringPause_ = false;
  const VoiceLine* line_ = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  WordTimes words_;
  std::vector<std::pair<int, int>> wordSpans_;  // [first, end) of each shown word in the view's text
  std::u16string shown_;
  Phase phase_ = Phase::Idle;
  float elapsed_ = 0;
  float leadIn_ = kLeadIn;
  int word_ = -1;
  int says_ = 0;
  bool held_ = false;
  std::vector<std::string> warned_;
};

// The spans of the words of a shown text: runs between white space that hold a letter or a digit.
std::vector<std::pair<int, int>> ShownWordSpans(std::u16string_view text);

namespace Voice {
// The bubble opened `key` for `speaker` in `view`.
void BubbleOpened(const std::string& key, Transform* speaker, IBrellinText* view);
// The loading screen shows its story in `view`.
void StoryShown(const std::string& key, IBrellinText* view);
}  // namespace Voice

void RegisterVoiceComponents();

}  // namespace vel
