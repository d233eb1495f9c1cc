// What a friend's voice costs in the frame its bubble opens: the bubble with a voiced line beside the
// same bubble with a line that has no voice (the difference is the voice's start: the index look-up,
// reading the file and its word times); the stream's start after the greeting sound; the first line of
// a run, which reads the index; and a frame of play while a line is said with its words lit, beside a
// quiet frame. The meeting test scene, drawn by the software renderer at 1280 x 720.
//   build/bench/voice/voice_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/component_catalog.h"
#include "body/character_settings.h"
#include "core/m_ctrl.h"
#include "friends/bubble_text.h"
#include "platform/audio/audio.h"
#include "platform/audio/voice_stream.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/video/video.h"
#include "voice/voice_index.h"
#include "voice/voice_player.h"

namespace vel {
namespace {

const std::string kVoiced = "Привет, я Снеговик! У меня нет носа. Найдёшь морковку?";
const std::string kUnvoiced = "Привет, я Снеговик! У меня нет шапки. Найдёшь её?";

struct Play {
  World world;
  CharacterSettings* bunny = nullptr;
  BubbleText* bubble = nullptr;
  VoicePlayer* voice = nullptr;
  Play() {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets");
    RegisterAllComponents();
    MCtrl::ResetSharedState();
    Audio::UseDummyDriver();
    Audio::Open();
    Video::Open({.width = 1280, .height = 720, .headless = true});
    world.LoadScene(std::string(VELMIRA_SOURCE_DIR) + "/tests/friends_meeting/meeting_scene.json");
    voice = world.CreateObject("Voice")->AddComponent<VoicePlayer>();
    Video::Attach(world);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    bunny = world.FindPath("Friends/Bunny")->GetComponent<CharacterSettings>();
    bubble = MCtrl::bubbleText.Get();
    bubble->ShowBubble(bunny, false, kVoiced, nullptr, -1);  // the index is read once, lazily
  }
  ~Play() {
    Video::Detach();
    world.DestroyAllObjects();
    Video::Close();
    Audio::Close();
    MCtrl::ResetSharedState();
  }
};

void BM_BubbleWithVoice(benchmark::State& state) {
  Play play;
  for (auto _ : state) play.bubble->ShowBubble(play.bunny, false, kVoiced, nullptr, -1);
  state.counters["voiced"] = play.voice->Line() != nullptr;
}

void BM_BubbleWithoutVoice(benchmark::State& state) {
  Play play;
  for (auto _ : state) play.bubble->ShowBubble(play.bunny, false, kUnvoiced, nullptr, -1);
  state.counters["voiced"] = play.voice->Line() != nullptr;
}

void BM_SayOnly(benchmark::State& state) {
  Play play;
  IBrellinText* view = play.bubble->TextView();
  for (auto _ : state) play.voice->Say(kVoiced, play.bunny->transform(), view, false);
}

void BM_FirstLineReadsTheIndex(benchmark::State& state) {
  Play play;
  for (auto _ : state) {
    VoiceIndex::Reset();
    benchmark::DoNotOptimize(VoiceIndex::Find(kVoiced, "en"));
  }
}

void BM_StreamStart(benchmark::State& state) {
  Play play;
  const VoiceLine* line = VoiceIndex::Find(kVoiced, "ru");
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  Resources::ReadBytes(line->file, *bytes);
  for (auto _ : state) benchmark::DoNotOptimize(VoiceStream::Play(bytes, line->file, nullptr));
  VoiceStream::Stop();
}

// A second of play (60 frames) while the line is said and its words light up, beside a quiet second.
void BM_SecondSpeaking(benchmark::State& state) {
  Play play;
  for (auto _ : state) {
    state.PauseTiming();
    play.bubble->ShowBubble(play.bunny, false, kVoiced, nullptr, -1);
    for (int i = 0; i < 30; ++i) play.world.Step(1.0f / 60);  // past the greeting sound
    state.ResumeTiming();
    for (int i = 0; i < 60; ++i) play.world.Step(1.0f / 60);
  }
  state.counters["word"] = play.voice->Word();
}

void BM_SecondQuiet(benchmark::State& state) {
  Play play;
  for (auto _ : state) {
    state.PauseTiming();
    play.bubble->ShowBubble(play.bunny, false, kUnvoiced, nullptr, -1);
    for (int i = 0; i < 30; ++i) play.world.Step(1.0f / 60);
    state.ResumeTiming();
    for (int i = 0; i < 60; ++i) play.world.Step(1.0f / 60);
  }
}

BENCHMARK(BM_BubbleWithVoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BubbleWithoutVoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SayOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLineReadsTheIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondSpeaking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondQuiet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
