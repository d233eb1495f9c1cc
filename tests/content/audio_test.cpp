/*
 * Checks the game's sound files by their headers, without decoding any sound. ExpectedAudio builds
 * the fixed list of paths, two greetings per friend among them, and the test reads each file whole
 * and picks the fields out of the first Ogg page by byte offset.
 */
#include <gtest/gtest.h>

#include "content_files.h"

namespace vel::content {
namespace {

const char* const kFriends[] = {"snowman", "bunny", "bear", "penguin", "fox", "deer", "owl", "squirrel"};

std::vector<std::filesystem::path> ExpectedAudio() {
  std::vector<std::filesystem::path> files;
  const auto sfx = AssetsDir() / "Audio" / "Sfx";
  for (const char* name : {"ouch", "select", "nyam", "bonus", "jump", "water"})
    files.push_back(sfx / (std::string(name) + ".ogg"));
  for (const char* f : kFriends) {
    files.push_back(sfx / ("hello_" + std::string(f) + ".ogg"));
    files.push_back(sfx / ("thanks_" + std::string(f) + ".ogg"));
  }
  const auto music = AssetsDir() / "Audio" / "Music";
  for (const char* name : {"menu", "level", "friend_1", "friend_2"})
    files.push_back(music / (std::string(name) + ".ogg"));
  return files;
}

// The first Ogg page must carry the Vorbis identification header: "\x01vorbis", version 0, then the channel
// count and the sample rate (little endian).
TEST(AudioTest, EverySoundAndTuneIsOggVorbisAt44100) {
  for (const auto& file : ExpectedAudio()) {
    SCOPED_TRACE(file.string());
    const std::string bytes = ReadBytes(file);
    // A missing file reads as empty and stops the test here, before bytes are indexed. 58 is the
    // 27-byte page header, one segment table entry and the 30-byte identification packet.
    ASSERT_GE(bytes.size(), 58u) << "missing or truncated";
    EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0);
    const size_t segments = static_cast<unsigned char>(bytes[26]);
    const size_t packet = 27 + segments;
    ASSERT_GE(bytes.size(), packet + 16);
    EXPECT_EQ(bytes.compare(packet, 7, "\x01vorbis"), 0);
    const int channels = static_cast<unsigned char>(bytes[packet + 11]);
    uint32_t rate = 0;
    // Goes from the highest byte down: 44 AC 00 00 in the file becomes 0xAC44, which is 44100.
    for (int i = 3; i >= 0; --i) rate = (rate << 8) | static_cast<unsigned char>(bytes[packet + 12 + i]);
    EXPECT_TRUE(channels == 1 || channels == 2) << channels;
    EXPECT_EQ(rate, 44100u);
  }
}

}  // namespace
}  // namespace vel::content
