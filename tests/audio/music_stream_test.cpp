/*
 * Checks that Ogg music decoded piece by piece gives what a whole decode gives, and that a damaged
 * tune falls silent instead of breaking the game. The MusicStreamTest cases open a stream directly
 * and pull bytes through Fill, taking the mixer's part. The StreamedMusicTest cases write a tune
 * to a temporary resource folder, play it with an AudioSource and listen to the device's final
 * mix. Audio must be open first in both, since streams are opened for the device's format.
 * Expected samples are computed from the same shipped file with SDL_mixer and SDL.
 */
#include "platform/audio/music_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"

namespace vel {
namespace {

// A file that cannot be opened gives an empty vector and no error.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shortest shipped tune: 20 s of 44.1 kHz stereo.
std::vector<uint8_t> MenuTune() { return ReadFile(VELMIRA_SOURCE_DIR "/assets/Audio/Music/menu.ogg"); }

// Mix_QuerySpec answers only while the device is open, so this has to follow Audio::Open.
MusicStream::Format DeviceFormat() {
  MusicStream::Format f;
  EXPECT_TRUE(Mix_QuerySpec(&f.rate, &f.format, &f.channels));
  return f;
}

// Reads `bytes` of a stream in uneven pieces, as the mixer asks for them.
std::vector<uint8_t> Read(MusicStream& stream, size_t bytes) {
  // The sizes differ widely so that decoded data has to be carried over from one Fill to the next.
  // Each is a multiple of 4, a whole number of 16-bit stereo frames, and the last piece is cut to
  // what remains.
  const int pieces[] = {4096, 1000, 16384, 64, 7000};
  std::vector<uint8_t> out(bytes);
  size_t at = 0;
  for (int i = 0; at < bytes; ++i) {
    const int n = static_cast<int>(std::min<size_t>(pieces[i % 5], bytes - at));
    stream.Fill(out.data() + at, n);
    at += static_cast<size_t>(n);
  }
  return out;
}

class MusicStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Open());
  }
};

TEST_F(MusicStreamTest, StreamedSamplesAreTheWholeDecodesAndLoopBackToTheStart) {
  std::vector<uint8_t> bytes = MenuTune();
  ASSERT_FALSE(bytes.empty());
  // Mix_LoadWAV_RW converts to the device's format, the same one the stream is opened with, so the
  // two can be compared byte for byte. The final 1 makes it free the SDL_RWops; the bytes
  // themselves remain ours.
  Mix_Chunk* whole = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(whole, nullptr);
  const size_t length = whole->alen;
  // Copied out because Mix_FreeChunk releases the samples.
  const std::vector<uint8_t> decoded(whole->abuf, whole->abuf + length);
  Mix_FreeChunk(whole);

  auto clip = AudioClip::FromMemory("menu", bytes);
  std::string why;
  auto stream = MusicStream::Open(clip, DeviceFormat(), /*loop=*/true, &why);
  ASSERT_NE(stream, nullptr) << why;
  const size_t again = 256 * 1024;  // a second and a half past the end
  std::vector<uint8_t> played = Read(*stream, length + again);
  EXPECT_EQ(stream->Damage(), nullptr);
  EXPECT_FALSE(stream->Ended());
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), played.begin())) << "the first time through";
  // The bytes right after the last sample must be the first ones again, so even a short gap at the
  // loop point fails.
  EXPECT_TRUE(std::equal(decoded.begin(), decoded.begin() + again, played.begin() + length)) << "looped";
}

TEST_F(MusicStreamTest, WithoutLoopItEndsInSilence) {
  auto clip = AudioClip::FromMemory("menu", MenuTune());
  auto stream = MusicStream::Open(clip, DeviceFormat(), /*loop=*/false, nullptr);
  ASSERT_NE(stream, nullptr);
  // 21 s * 44100 frames * 4 bytes, one second more than the tune lasts. The last 44100 bytes, a
  // quarter of a second, lie well inside that extra second and must be zero.
  const size_t seconds21 = 21 * 44100 * 4;
  std::vector<uint8_t> played = Read(*stream, seconds21);
  EXPECT_TRUE(stream->Ended());
  EXPECT_EQ(stream->Damage(), nullptr);
  EXPECT_TRUE(std::all_of(played.end() - 44100, played.end(), [](uint8_t b) { return b == 0; }));
}

// Another rate and channel count than the file's: converted as it streams. SDL's resampler rounds each
// piece it is given, so the samples drift by a few from a whole conversion's; the length and the
// loudness stay the same.
TEST_F(MusicStreamTest, ConvertsToAnotherDeviceFormat) {
  std::vector<uint8_t> bytes = MenuTune();
  Mix_Chunk* whole = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(whole, nullptr);
  // The whole decode comes out in the device's format, and the conversion below states 44100 Hz
  // stereo as its source, so both are checked first.
  ASSERT_EQ(DeviceFormat().rate, 44100);
  ASSERT_EQ(DeviceFormat().channels, 2);
  SDL_AudioStream* convert = SDL_NewAudioStream(AUDIO_S16SYS, 2, 44100, AUDIO_S16SYS, 1, 48000);
  ASSERT_NE(convert, nullptr);
  SDL_AudioStreamPut(convert, whole->abuf, static_cast<int>(whole->alen));
  // Flushing releases the samples the resampler still holds back; without it the expected length
  // would come out short.
  SDL_AudioStreamFlush(convert);
  std::vector<int16_t> expected(static_cast<size_t>(SDL_AudioStreamAvailable(convert)) / 2);
  SDL_AudioStreamGet(convert, expected.data(), static_cast<int>(expected.size() * 2));
  SDL_FreeAudioStream(convert);
  Mix_FreeChunk(whole);

  auto clip = AudioClip::FromMemory("menu", bytes);
  auto stream = MusicStream::Open(clip, {48000, AUDIO_S16SYS, 1}, /*loop=*/false, nullptr);
  ASSERT_NE(stream, nullptr);
  // Asks for 5% more than expected, so the stream is sure to reach its end and the surplus is
  // silence.
  std::vector<uint8_t> played = Read(*stream, expected.size() * 2 * 21 / 20);
  EXPECT_TRUE(stream->Ended());
  EXPECT_EQ(stream->Damage(), nullptr);
  const auto* samples = reinterpret_cast<const int16_t*>(played.data());
  // Counts samples up to the last one that is not zero, so the silence after the end does not add
  // to the length.
  const auto lastSound = [](const int16_t* s, size_t n) {
    while (n > 0 && s[n - 1] == 0) --n;
    return static_cast<double>(n);
  };
  // Root mean square: single samples may differ by a few without moving it noticeably.
  const auto loudness = [](const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(n));
  };
  const double length = lastSound(expected.data(), expected.size());
  EXPECT_NEAR(lastSound(samples, played.size() / 2), length, length * 0.005);
  const double loud = loudness(expected.data(), expected.size());
  // Guards the next check, which would mean little if the expected sound were nearly silent.
  EXPECT_GT(loud, 500);
  EXPECT_NEAR(loudness(samples, expected.size()), loud, loud * 0.01);
}

// Damage after the headers shows only when the stream reaches it: then it says so once and falls silent.
TEST_F(MusicStreamTest, DamageFoundWhilePlayingSilencesTheStream) {
  const std::vector<uint8_t> good = MenuTune();
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* says;
  };
  // Both kinds of damage lie well past the headers and the first second: one file keeps two fifths
  // of its bytes, the other has 200 bytes replaced at its middle.
  const Case cases[] = {
      {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() * 2 / 5); }, "cut short"},
      {"overwritten midway",
       [](std::vector<uint8_t>& b) { std::fill_n(b.begin() + static_cast<long>(b.size() / 2), 200, 0x55); },
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    // Looping is on, so silence later on cannot be the normal end of the tune; a damaged stream
    // must not start over either.
    auto stream = MusicStream::Open(AudioClip::FromMemory(c.name, bytes), DeviceFormat(), true, nullptr);
    ASSERT_NE(stream, nullptr) << "the headers are whole: it opens";
    std::vector<uint8_t> start = Read(*stream, 44100 * 4);
    EXPECT_EQ(stream->Damage(), nullptr) << "the first second is whole";
    EXPECT_TRUE(std::any_of(start.begin(), start.end(), [](uint8_t b) { return b != 0; }));
    // Twenty more seconds carry the stream past the damage in both cases.
    Read(*stream, 20 * 44100 * 4);
    ASSERT_NE(stream->Damage(), nullptr);
    EXPECT_NE(std::string(stream->Damage()).find(c.says), std::string::npos) << stream->Damage();
    std::vector<uint8_t> after = Read(*stream, 44100 * 4);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](uint8_t b) { return b == 0; }));
  }
}

TEST_F(MusicStreamTest, BytesThatAreNoOggStreamDoNotOpen) {
  std::vector<uint8_t> bytes = MenuTune();
  // The first 40 bytes stay as they were, so the data still begins as an Ogg page and the headers
  // behind it are what fails.
  std::fill_n(bytes.begin() + 40, 3000, 0xAA);  // over the headers
  std::string why;
  EXPECT_EQ(MusicStream::Open(AudioClip::FromMemory("bad", bytes), DeviceFormat(), true, &why), nullptr);
  EXPECT_FALSE(why.empty());
}

// What the device mixes: set while a test watches it.
std::atomic<bool> heard{false};
// Runs on the audio thread after all channels are mixed. It only ever sets the flag, so a test
// clears it before it starts to listen.
void SDLCALL Listen(void*, Uint8* stream, int len) {
  if (std::any_of(stream, stream + len, [](Uint8 b) { return b != 0; })) heard = true;
}

// The game's music source, with its tune in a resource folder of the test's own.
class StreamedMusicTest : public MusicStreamTest {
 protected:
  void SetUp() override {
    // The base picks the dummy driver and opens Audio, which the steps below rely on.
    MusicStreamTest::SetUp();
    dir = ::testing::TempDir() + "/vel-streamed-music-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir + "/Audio/Music");
    ASSERT_TRUE(Resources::Mount(dir));
    // Clips are cached by name, so a tune of the same name from an earlier folder could be
    // returned in place of this test's file.
    AudioClip::ClearCache();
    music = world.CreateObject("Music")->AddComponent<AudioSource>();
    music->mix = Audio::AudioMix::Music;
    music->loop = true;
  }
  void TearDown() override {
    // The hook comes off first, also for tests that never set it, where this changes nothing.
    Mix_SetPostMix(nullptr, nullptr);
    AudioClip::ClearCache();
    Resources::UnmountAll();
    std::filesystem::remove_all(dir);
  }
  std::shared_ptr<AudioClip> Tune(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load looks for it.
    std::ofstream(dir + "/Audio/Music/" + name + ".ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return AudioClip::Load("Audio/Music/" + name);
  }
  // Plays frames in real time (the mixer runs on its own thread) until `done` or two seconds pass.
  template <class F>
  bool RunUntil(F done) {
    // Steps the world as well as waiting, so the source gets its turn each frame to notice what
    // happened on the mixer's thread.
    for (int i = 0; i < 200 && !done(); ++i) {
      world.Step(0.01);
      SDL_Delay(10);
    }
    return done();
  }
  std::string dir;
  World world;
  AudioSource* music = nullptr;
};

TEST_F(StreamedMusicTest, ATunePlaysWithoutBeingDecodedWhole) {
  auto tune = Tune("menu", MenuTune());
  Mix_SetPostMix(Listen, nullptr);
  music->clip = tune;
  music->Play();
  EXPECT_TRUE(music->IsPlayingClip());
  // Cleared after Play, so the wait below needs sound mixed from here on.
  heard = false;
  EXPECT_TRUE(RunUntil([] { return heard.load(); })) << "the device mixes the tune";
  // Sound was heard and yet the clip holds no whole decode, which shows that it was streamed.
  EXPECT_FALSE(tune->IsDecoded());
  music->Stop();
  EXPECT_FALSE(music->IsPlayingClip());
  // The first 60 ms let sound already on its way pass through. The flag is cleared after that, and
  // the second 60 ms must then stay silent.
  SDL_Delay(60);
  heard = false;
  SDL_Delay(60);
  EXPECT_FALSE(heard) << "stopped";
}

TEST_F(StreamedMusicTest, ATuneCutShortWarnsOnceWhenItGetsThereAndStops) {
  std::vector<uint8_t> bytes = MenuTune();
  bytes.resize(24 * 1024);  // its headers and a fraction of a second
  auto tune = Tune("cut", bytes);
  LogCapture log;
  music->clip = tune;
  music->Play();
  EXPECT_TRUE(music->IsPlayingClip());
  EXPECT_TRUE(log.Warnings().empty()) << "nothing is wrong before it plays there";
  // The end of the data is reached on the mixer's thread; the warning and the stop are expected
  // within the frames stepped here.
  EXPECT_TRUE(RunUntil([&] { return !music->IsPlayingClip(); })) << "the music stops";
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("Audio/Music/cut.ogg"), std::string::npos) << log.Warnings()[0];
  EXPECT_NE(log.Warnings()[0].find("cut short"), std::string::npos) << log.Warnings()[0];
  // The game goes on; the tune stays silent and says nothing more.
  music->Play();
  // Twenty frames give a second warning about 0.2 s to appear; the damage was reported once and
  // must not be reported again.
  for (int i = 0; i < 20; ++i) {
    world.Step(0.01);
    SDL_Delay(10);
  }
  EXPECT_FALSE(music->IsPlayingClip());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
}  // namespace vel
