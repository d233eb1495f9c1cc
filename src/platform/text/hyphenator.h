#pragma once
// Word hyphenation with libhyphen's TeX-pattern dictionaries (hyphen-ru, hyphen-en-us).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

enum class HyphenLanguage { Russian, English };

// The resource folder of the dictionaries the game ships.
inline constexpr std::string_view kShippedDictionaryFolder = "Hyphenation";

class Hyphenator {
 public:
  // The shared hyphenator with the game's dictionaries (resources "Hyphenation/hyph_ru_RU.dic" and
  // "hyph_en_US.dic"; the system's in /usr/share/hyphen only when no resources hold them). A dictionary
  // that cannot be loaded gives one warning naming its file; words of that language then have no
  // hyphenation points.
  static Hyphenator& Shared();

  // Loads dictionaries from other files: resource paths, or files on the disk (tests).
  Hyphenator(std::string russianDictionary, std::string englishDictionary);
  ~Hyphenator();

  // Positions inside the word (1..length-1, ascending, in UTF-16 units) before which a hyphen may
  // break it. The language comes from the word's letters: Cyrillic -> Russian, otherwise English.
  // Words with characters other than letters (and a trailing apostrophe) get none; so do words
  // shorter than the dictionary's minimum.
  std::vector<int> HyphenationPoints(std::u16string_view word);
  std::vector<int> HyphenationPoints(std::u16string_view word, HyphenLanguage language);

  // The word with '-' at every hyphenation point ("пере-но-сить"); for tests and the layout tool.
  std::u16string Hyphenate(std::u16string_view word, char16_t mark = u'-');

 private:
  struct Dictionary;
  Dictionary& ForLanguage(HyphenLanguage language);
  std::unique_ptr<Dictionary> russian_;
  std::unique_ptr<Dictionary> english_;
};

}  // namespace vel
