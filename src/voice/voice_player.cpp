/*
 * Drives one spoken line at a time through Idle, LeadIn and Speaking. Say loads and checks the
 * line's data and enters LeadIn; OnFrame counts the time, starts the stream when the lead-in is
 * over, picks the word to light and ends the line. End is the one way back to Idle and undoes what
 * Begin set up, so Stop, a failed start and a finished line go through it. The key, speaker and
 * view outlive the line, which is what lets SayAgain repeat it.
 */
#include "voice/voice_player.h"

#include <algorithm>

#include "body/character_settings.h"
#include "core/m_ctrl.h"
#include "l10n/localization.h"
#include "platform/audio/audio.h"
#include "platform/audio/voice_stream.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/utf.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/sprite.h"
#include "text/utext_create.h"

namespace vel {
namespace {

Ref<VoicePlayer>& Player() {
  static Ref<VoicePlayer> player;
  return player;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r' || c == u'\u00A0'; }

// Letters and digits of the game's languages (Latin and Cyrillic); dashes, quotes and stops are not.
bool IsWordChar(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the Latin letters.
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x400 && c <= 0x52F);
}

std::string ShownLanguage() { return Utf16ToUtf8(Localization::GetSystemLanguage()); }

}  // namespace

// Positions count UTF-16 units, as substr in ShowWord needs. "Hi — Bob!" gives {0, 2} and {5, 9}:
// the lone dash is no word, while the "!" stays with its word.
std::vector<std::pair<int, int>> ShownWordSpans(std::u16string_view text) {
  std::vector<std::pair<int, int>> spans;
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n;) {
    while (i < n && IsSpace(text[i])) ++i;
    const int first = i;
    bool word = false;
    while (i < n && !IsSpace(text[i])) word |= IsWordChar(text[i++]);
    if (word) spans.emplace_back(first, i);
  }
  return spans;
}

VoicePlayer* VoicePlayer::Current() { return Player().Get(); }

void VoicePlayer::OnCreate() { Player() = this; }

void VoicePlayer::OnDestroy() {
  Stop();
  // Another player may have registered since; only this one's own entry is cleared.
  if (Player().Get() == this) Player() = nullptr;
}

bool VoicePlayer::WarnOnce(const std::string& file, const std::string& what) {
  // One warning for each file, even when it fails later for another reason.
  if (std::find(warned_.begin(), warned_.end(), file) != warned_.end()) return false;
  warned_.push_back(file);
  Log::Warning("Voices: " + file + " " + what + "; the line is shown without its voice");
  return true;
}

void VoicePlayer::Say(const std::string& key, Transform* speaker, IBrellinText* view, bool duringPause) {
  Stop();
  // The bubble has just switched on everything it holds, the lit word of an earlier line too.
  if (IBrellinText* overlay = overlay_.Get()) overlay->SetVisible(false);
  word_ = -1;
  // Stored before the early returns below, so a line that could not be spoken can still be asked
  // for again. Those returns leave the phase Idle, as Stop left it.
  key_ = key;
  lang_ = ShownLanguage();
  speaker_ = speaker;
  view_ = view;
  duringPause_ = duringPause;
  const VoiceLine* line = VoiceIndex::Find(key, lang_);
  if (!line) return;  // a line without a voice is shown as before
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  if (!Resources::ReadBytes(line->file, *bytes) || bytes->empty()) {
    WarnOnce(line->file, "is missing or cannot be read");
    return;
  }
  // A size of 0 in the index means none was given, and the check is skipped.
  if (line->bytes > 0 && static_cast<int64_t>(bytes->size()) != line->bytes) {
    WarnOnce(line->file, "has " + std::to_string(bytes->size()) + " bytes, not the " +
                             std::to_string(line->bytes) + " of " + VoiceIndex::kIndexPath + " (truncated?)");
    return;
  }
  line_ = line;
  bytes_ = std::move(bytes);
  // A copy of the text as it is now: the word spans are positions in it, and ShowWord cuts its
  // pieces from it.
  shown_ = view ? view->GetText() : std::u16string();
  wordSpans_ = ShownWordSpans(shown_);
  words_ = VoiceIndex::ReadWordTimes(*line);
  if (words_.size() != wordSpans_.size()) words_.clear();  // times for another text: no words lit
  phase_ = Phase::LeadIn;
  elapsed_ = 0;
  leadIn_ = kLeadIn;
  if (const CharacterSettings* s =
          speaker ? speaker->gameObject()->GetComponent<CharacterSettings>() : nullptr) {
    // The length is clamped: a clip of 1.5 s gives a lead-in of 0.8 s, one of 0.1 s gives 0.2 s.
    // Without a clip kLeadIn stays.
    const AudioClip* sound = key == s->thanksText ? s->thanksAudioClip.Get() : s->helloAudioClip.Get();
    if (sound && sound->Length() > 0) leadIn_ = std::clamp(sound->Length(), kLeadInMin, kLeadInMax);
  }
  ++says_;
}

void VoicePlayer::SayAgain() {
  IBrellinText* view = view_.Get();
  if (key_.empty() || (view && !view->GetVisible())) return;
  // Say assigns key_ from its argument, so it gets a copy and not key_ itself.
  Say(std::string(key_), speaker_.Get(), view, duringPause_);
}

void VoicePlayer::Begin() {
  std::string why;
  if (!VoiceStream::Play(bytes_, line_->file, &why)) {
    WarnOnce(line_->file, why);
    // The phase is still LeadIn here, so End resets the line without stopping a stream that did
    // not start.
    End();
    return;
  }
  Audio::SetMusicDuck(kMusicDuck);
  phase_ = Phase::Speaking;
}

// The phase is tested before it is set to Idle, since it tells whether a stream is running.
// Lifting the hold last keeps a line stopped during a pause from leaving the stream held for the
// next one.
void VoicePlayer::End() {
  if (phase_ == Phase::Speaking) VoiceStream::Stop();
  if (Audio::MusicDuck() != 1) Audio::SetMusicDuck(1);
  ShowWord(-1);
  phase_ = Phase::Idle;
  line_ = nullptr;
  bytes_.reset();
  held_ = false;
  VoiceStream::SetHeld(false);
}

void VoicePlayer::Stop() {
  if (phase_ != Phase::Idle) End();
}

bool VoicePlayer::HitsLine(Vector2 pixel) const {
  const Camera* cam = MCtrl::f_camera.Get();
  if (!cam) cam = Camera::Main();
  if (!cam) return false;
  const Vector3 p = cam->ScreenToWorldPoint({pixel.x, pixel.y, 0});
  if (const Transform* speaker = speaker_.Get())
    if (const BoxCollider* box = speaker->gameObject()->GetComponent<BoxCollider>()) {
      const Aabb b = box->Bounds();
      if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y) return true;
    }
  // The bubble: the sliced sprite the text sits in, anchored at its bottom centre (the yes-button is
  // above it, outside).
  const IBrellinText* view = view_.Get();
  const Transform* bubble = view && view->GetTransf() ? view->GetTransf()->Parent() : nullptr;
  const SlicedSprite* sprite = bubble ? bubble->gameObject()->GetComponent<SlicedSprite>() : nullptr;
  // A hidden bubble takes no taps, though the speaker's box above still does.
  if (!sprite || !view->GetVisible()) return false;
  const Vector3 at = bubble->Position();
  // at is the middle of the bottom edge: with at.x = 2 and a width of 4 the bubble spans x from 0
  // to 4, and its height counts upward from at.y.
  const Vector2 size = sprite->dimensions * MCtrl::unitsPerTarget;
  return p.x >= at.x - size.x * 0.5f && p.x <= at.x + size.x * 0.5f && p.y >= at.y && p.y <= at.y + size.y;
}

void VoicePlayer::ShowWord(int word) {
  // OnFrame calls this each frame while speaking; the overlay is rebuilt only when the word
  // changes.
  if (word == word_) return;
  word_ = word;
  IBrellinText* overlay = overlay_.Get();
  IBrellinText* view = view_.Get();
  if (word < 0 || !view || word >= static_cast<int>(wordSpans_.size())) {
    if (overlay) overlay->SetVisible(false);
    return;
  }
  Transform* parent = view->GetTransf()->Parent();
  if (!parent) return;
  // A sibling of the shown text: a text view's size is its scale, which a child would take on too.
  if (!overlay || overlay->GetTransf()->Parent() != parent) {
    if (overlay) Destroy(overlay->GetGameObj());
    overlay = UTextCreate::CreateUiTextGO(parent->gameObject(), "VoiceWords", true);
    overlay_ = overlay;
    if (!overlay) return;
  }
  // The same text laid out the same way over the shown one, every character clear but the word's.
  const std::u16string open(UTextCreate::ColorOpenTag()), close(UTextCreate::ColorCloseTag());
  const auto [first, end] = wordSpans_[static_cast<size_t>(word)];
  const std::u16string clear = open + u"#00000000>";
  // For "Hi Bob" and the span {3, 6}: "Hi " clear, "Bob" coloured, then an empty clear part. The
  // clear text still takes its room, so the word lands on its twin below.
  std::u16string text = clear + shown_.substr(0, static_cast<size_t>(first)) + close + open +
                        Utf8ToUtf16(duringPause_ ? kStoryHighlightColor : kHighlightColor) + u">" +
                        shown_.substr(static_cast<size_t>(first), static_cast<size_t>(end - first)) + close +
                        clear + shown_.substr(static_cast<size_t>(end)) + close;
  overlay->SetRichText(true);
  overlay->SetAlignment(view->GetAlignment());
  overlay->SetPivot(view->GetPivot());
  overlay->SetVerticalOverflow(view->GetVerticalOverflow());
  overlay->SetTextContainerSize(view->GetTextContainerSize());
  // The shown text's size as its scale holds it (the size read-out is rounded to whole sizes).
  overlay->FontSize(1);
  // The scale at font size 1 is the unit: with a unit of 0.02 and a shown scale of 0.5 the size
  // becomes 25.
  const float unit = overlay->GetTransf()->LocalScale().x;
  overlay->FontSize(unit > 0 ? view->GetTransf()->LocalScale().x / unit : 1);
  overlay->SetLineSpacing(view->GetLineSpacing());
  overlay->SetCharacterSpacing(view->GetCharacterSpacing());
  overlay->SetColor({1, 1, 1, 1});
  overlay->SetText(text);
  FollowView();
  overlay->SetVisible(view->GetVisible());
  overlay->ForceMeshUpdate();
}

void VoicePlayer::FollowView() {
  IBrellinText* overlay = overlay_.Get();
  const IBrellinText* view = view_.Get();
  if (!overlay || !view || word_ < 0) return;
  const Vector3 at = view->GetTransf()->LocalPosition();
  // The small step in z keeps the two texts from lying at the same depth.
  overlay->GetTransf()->SetLocalPosition({at.x, at.y, at.z - 0.05f});
}

void VoicePlayer::OnFrame() {
  const bool paused = MCtrl::IsGamePause();
  if (phase_ != Phase::Idle) {
    if (ShownLanguage() != lang_ || (duringPause_ && !paused)) {
      // A language switch ends the line (the shown text is the old language's); the story ends when
      // the game begins.
      Stop();
    } else {
      held_ = paused && !duringPause_;
      VoiceStream::SetHeld(held_);
      // The clock stands still while the stream is held, so word times and the line's end stay in
      // step with the sound.
      if (!held_) elapsed_ += Time::DeltaTime();
      if (phase_ == Phase::LeadIn && elapsed_ >= leadIn_) Begin();
      // Not an else: a line begun just above is handled in the same frame, and one whose start
      // failed is Idle again with a null line_.
      if (phase_ == Phase::Speaking) {
        // Word times count from the start of the speech: with a lead-in of 0.4 s and 1.0 s
        // elapsed, t is 0.6 s.
        const float t = elapsed_ - leadIn_;
        if (t >= line_->seconds) {
          End();
        } else {
          int word = -1;
          // Each range excludes its end, and where ranges overlap the later word wins. Between
          // words nothing matches and the highlight goes off.
          for (size_t i = 0; i < words_.size(); ++i)
            if (words_[i].first >= 0 && t >= words_[i].first && t < words_[i].second)
              word = static_cast<int>(i);
          const IBrellinText* view = view_.Get();
          if (!view || !view->GetVisible()) word = -1;  // the bubble went before the line ended
          ShowWord(word);
          FollowView();  // the loading story scrolls
        }
      }
    }
  }
  // Hear it again: keys the play does not use, or a tap on the bubble or the friend.
  if (key_.empty() || (paused && !duringPause_)) return;
  bool again = Input::GetKeyDown(KeyCode::V) || Input::GetKeyDown(KeyCode::PadY);
  if (!again && Input::GetMouseButtonDown(0)) again = HitsLine(Input::MousePosition());
  // The test of again keeps a click and a touch in one frame from restarting the line twice.
  for (const Touch& t : Input::Touches())
    if (!again && t.phase == TouchPhase::Began) again = HitsLine(t.position);
  if (again) SayAgain();
}

namespace Voice {

void BubbleOpened(const std::string& key, Transform* speaker, IBrellinText* view) {
  if (VoicePlayer* p = VoicePlayer::Current()) p->Say(key, speaker, view, false);
}

// With no speaker the lead-in is kLeadIn, and a tap counts only on the plate around the text.
void StoryShown(const std::string& key, IBrellinText* view) {
  if (VoicePlayer* p = VoicePlayer::Current()) p->Say(key, nullptr, view, true);
}

}  // namespace Voice

void RegisterVoiceComponents() { ComponentRegistry::Instance().Add<VoicePlayer>(); }

}  // namespace vel
