// What a tune costs streamed beside decoded whole, side by side: starting it (streamed: reading its
// headers; whole: decoding every sample, as tunes used to be) and one mixer buffer of 1024 frames
// (streamed: decoding them on the audio thread; whole: copying them). The level's tune, 45 s.
//   build/bench/memory/music_stream_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/music_stream.h"
#include "platform/base/log.h"

namespace vel {
namespace {

constexpr int kBufferBytes = 1024 * 4;

std::shared_ptr<AudioClip> Tune() {
  static std::shared_ptr<AudioClip> clip = [] {
    Log::SetConsoleEnabled(false);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Open();
    std::ifstream in(VELMIRA_SOURCE_DIR "/assets/Audio/Music/level.ogg", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return AudioClip::FromMemory("level", std::move(bytes));
  }();
  return clip;
}

MusicStream::Format Device() {
  MusicStream::Format f;
  Mix_QuerySpec(&f.rate, &f.format, &f.channels);
  return f;
}

void BM_StartStreamed(benchmark::State& state) {
  auto clip = Tune();
  for (auto _ : state) benchmark::DoNotOptimize(MusicStream::Open(clip, Device(), true, nullptr));
}
BENCHMARK(BM_StartStreamed)->Unit(benchmark::kMillisecond);

void BM_StartDecodedWhole(benchmark::State& state) {
  auto clip = Tune();
  for (auto _ : state) {
    Mix_Chunk* c =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(clip->Bytes().data(), static_cast<int>(clip->Bytes().size())), 1);
    state.counters["MB held"] = c ? c->alen / 1e6 : 0;
    Mix_FreeChunk(c);
  }
}
BENCHMARK(BM_StartDecodedWhole)->Unit(benchmark::kMillisecond);

void BM_BufferStreamed(benchmark::State& state) {
  auto stream = MusicStream::Open(Tune(), Device(), true, nullptr);
  std::vector<uint8_t> buffer(kBufferBytes);
  for (auto _ : state) {
    stream->Fill(buffer.data(), kBufferBytes);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_BufferStreamed)->Unit(benchmark::kMicrosecond);

void BM_BufferDecodedWhole(benchmark::State& state) {
  auto clip = Tune();
  Mix_Chunk* c =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(clip->Bytes().data(), static_cast<int>(clip->Bytes().size())), 1);
  std::vector<uint8_t> buffer(kBufferBytes);
  size_t at = 0;
  for (auto _ : state) {
    if (at + kBufferBytes > c->alen) at = 0;
    std::memcpy(buffer.data(), c->abuf + at, kBufferBytes);
    at += kBufferBytes;
    benchmark::DoNotOptimize(buffer.data());
  }
  Mix_FreeChunk(c);
}
BENCHMARK(BM_BufferDecodedWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
