/*
 * Gathers the voice mix levels, the stream's state and, when there is a current player, its
 * progress and line into one JSON object.
 */
#include "voice/voice_dump.h"

#include "platform/audio/audio.h"
#include "platform/audio/voice_stream.h"
#include "voice/voice_player.h"

namespace vel {

JsonValue VoiceDump() {
  JsonValue out = {{"volume", Audio::MixVolume(Audio::AudioMix::Voice)},
                   {"mixerVolume", VoiceStream::MixerVolume()},
                   {"musicDuck", Audio::MusicDuck()},
                   {"stream", VoiceStream::Current()}};
  const VoicePlayer* p = VoicePlayer::Current();
  // Without a player only the four mix and stream keys exist, so readers must not count on "phase"
  // or "playing".
  if (!p) return out;
  // A phase added to the enum would also read "idle" until it gets its own case here.
  const char* phase = p->GetPhase() == VoicePlayer::Phase::LeadIn     ? "lead-in"
                      : p->GetPhase() == VoicePlayer::Phase::Speaking ? "speaking"
                                                                      : "idle";
  out["phase"] = phase;
  out["held"] = p->Held();
  out["lastKey"] = p->LastKey();
  out["says"] = p->Says();
  out["elapsed"] = p->Elapsed();
  out["leadIn"] = p->LeadIn();
  out["word"] = p->Word();
  if (const VoiceLine* line = p->Line()) {
    out["playing"] = line->file;
    out["speaker"] = line->speaker;
    out["lang"] = line->lang;
    out["seconds"] = line->seconds;
  } else {
    // With no line, "speaker", "lang" and "seconds" are left out.
    out["playing"] = "";
  }
  return out;
}

}  // namespace vel
