#pragma once
// What a text view reports about its characters.
#include <memory>
#include <string>
#include <vector>

namespace vel {

struct CharacterInfo {
  char16_t character = 0;
  float width = 0;  // not measured by either view
};

struct WordInfo {
  std::u16string word;
  int firstCharacterIndex = 0;
  int lastCharacterIndex = 0;
};

// A copy shares its arrays with the view it came from.
struct TextInfoS {
  std::shared_ptr<std::vector<CharacterInfo>> characterInfo = std::make_shared<std::vector<CharacterInfo>>();
  std::shared_ptr<std::vector<WordInfo>> wordInfo = std::make_shared<std::vector<WordInfo>>();
  int characterCount = 0;
};

}  // namespace vel
