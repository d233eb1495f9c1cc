#pragma once
// Which spoken file says which line: Audio/Voices/voices.json, read at the first line said (not at
// start-up). A line is its text key and the language it is shown in.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vel {

struct VoiceLine {
  std::string key;
  std::string lang;
  std::string speaker;
  std::string file;  // resource path of the OGG file
  float seconds = 0;
  int64_t bytes = 0;
};

// When each shown word is said, in seconds from the line's start; {-1, -1} for a word without a time.
using WordTimes = std::vector<std::pair<float, float>>;

namespace VoiceIndex {

inline constexpr const char* kIndexPath = "Audio/Voices/voices.json";

// The line, or null when it has no voice (no warning: a line without a voice shows as before). A
// damaged index gives one warning naming it, and no line has a voice.
const VoiceLine* Find(const std::string& key, const std::string& lang);
// Every line of the index (tests).
const std::vector<VoiceLine>& All();
// The word times beside a line's file ("<file without .ogg>.words"); empty when there are none.
WordTimes ReadWordTimes(const VoiceLine& line);
// Forgets what was read (tests).
void Reset();

}  // namespace VoiceIndex
}  // namespace vel
