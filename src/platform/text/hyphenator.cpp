#include "platform/text/hyphenator.h"

#include <hyphen.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/text/unicode.h"

// libhyphen loses 4 bytes each time it loads the Russian dictionary (its own bug; once per process
// here). Weak, so a program with its own leak-checker suppressions keeps them.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
  return "leak:libhyphen.so\n";
}

namespace vel {
namespace {

bool IsCyrillic(char16_t c) { return c >= 0x0400 && c <= 0x04FF; }
bool IsLatin(char16_t c) { return (c < 0x250) && Unicode::IsLetter(c); }

}  // namespace

struct Hyphenator::Dictionary {
  std::string path;        // a resource path, or a file on the disk (tests, tools)
  std::string systemPath;  // used only when the resources do not hold `path` at all
  HyphenDict* dict = nullptr;
  UConverter* converter = nullptr;  // the dictionary's 8-bit charset; null for UTF-8
  bool tried = false;
  ~Dictionary() {
    if (dict) hnj_hyphen_free(dict);
    if (converter) ucnv_close(converter);
  }
  bool Ready() {
    if (tried) return dict != nullptr;
    tried = true;
    if (Resources::Exists(path)) {
      LoadResource();
    } else {
      if (!systemPath.empty()) path = systemPath;
      std::ifstream probe(path);
      if (probe) dict = hnj_hyphen_load(path.c_str());
    }
    if (!dict) {
      Log::Warning("Hyphenation: cannot load the dictionary " + path + "; words are not hyphenated");
      return false;
    }
    if (!dict->utf8) {
      UErrorCode status = U_ZERO_ERROR;
      converter = ucnv_open(dict->cset, &status);
      // A letter the charset lacks must fail, not turn into a substitute byte.
      if (U_SUCCESS(status))
        ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
      if (U_FAILURE(status)) {
        Log::Warning("Hyphenation: the dictionary " + path + " uses the unknown charset '" + dict->cset +
                     "'");
        hnj_hyphen_free(dict);
        dict = nullptr;
        converter = nullptr;
        return false;
      }
    }
    return true;
  }
  // libhyphen reads a dictionary from a FILE; the resource's bytes are handed to it as one in memory.
  void LoadResource() {
    std::vector<uint8_t> bytes;
    if (!Resources::ReadBytes(path, bytes) || bytes.empty()) return;
    if (FILE* f = fmemopen(bytes.data(), bytes.size(), "r")) {
      dict = hnj_hyphen_load_file(f);
      std::fclose(f);
    }
  }
};

Hyphenator& Hyphenator::Shared() {
  // The game's own dictionaries; the system's (VELMIRA_HYPHEN_DIR, the build's cache variable of the same
  // name) serve only a program that has no resources mounted (unit tests, tools).
  static Hyphenator shared(std::string(kShippedDictionaryFolder) + "/hyph_ru_RU.dic",
                           std::string(kShippedDictionaryFolder) + "/hyph_en_US.dic");
  static const bool systemSet = [] {
    shared.russian_->systemPath = VELMIRA_HYPHEN_DIR "/hyph_ru_RU.dic";
    shared.english_->systemPath = VELMIRA_HYPHEN_DIR "/hyph_en_US.dic";
    return true;
  }();
  (void)systemSet;
  return shared;
}

Hyphenator::Hyphenator(std::string russianDictionary, std::string englishDictionary)
    : russian_(std::make_unique<Dictionary>()), english_(std::make_unique<Dictionary>()) {
  russian_->path = std::move(russianDictionary);
  english_->path = std::move(englishDictionary);
}

Hyphenator::~Hyphenator() = default;

Hyphenator::Dictionary& Hyphenator::ForLanguage(HyphenLanguage language) {
  return language == HyphenLanguage::Russian ? *russian_ : *english_;
}

std::vector<int> Hyphenator::HyphenationPoints(std::u16string_view word) {
  if (word.empty()) return {};
  bool cyrillic = std::all_of(word.begin(), word.end(), IsCyrillic);
  return HyphenationPoints(word, cyrillic ? HyphenLanguage::Russian : HyphenLanguage::English);
}

std::vector<int> Hyphenator::HyphenationPoints(std::u16string_view word, HyphenLanguage language) {
  std::vector<int> points;
  const int length = static_cast<int>(word.size());
  if (length < 4 || length > 100) return points;
  auto letter = language == HyphenLanguage::Russian ? IsCyrillic : IsLatin;
  // A trailing apostrophe is allowed ("dogs'"); anything else but letters is not a word.
  int letters = length;
  if (word.back() == u'\'' || word.back() == u'\u2019') --letters;
  for (int k = 0; k < letters; ++k)
    if (!letter(word[k])) return points;
  Dictionary& d = ForLanguage(language);
  if (!d.Ready()) return points;

  std::u16string lower = Unicode::ToLower(word.substr(0, static_cast<size_t>(letters)),
                                          language == HyphenLanguage::Russian ? "ru" : "en");
  if (static_cast<int>(lower.size()) != letters) return points;
  // Encode; remember which UTF-16 unit each byte belongs to.
  std::string bytes;
  std::vector<int> unitOfByte;
  for (int k = 0; k < letters; ++k) {
    size_t before = bytes.size();
    if (d.converter) {
      char buf[8];
      UErrorCode status = U_ZERO_ERROR;
      int32_t n = ucnv_fromUChars(d.converter, buf, sizeof buf, &lower[static_cast<size_t>(k)], 1, &status);
      if (U_FAILURE(status) || n != 1) return points;  // not in the dictionary's charset
      bytes.push_back(buf[0]);
    } else {
      bytes += Unicode::Utf16ToUtf8(std::u16string_view(&lower[static_cast<size_t>(k)], 1));
    }
    unitOfByte.insert(unitOfByte.end(), bytes.size() - before, k);
  }
  std::vector<char> hyphens(bytes.size() + 5, 0);
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  int lhmin = std::max<int>(2, d.dict->lhmin), rhmin = std::max<int>(2, d.dict->rhmin);
  // The minimum distances are applied below (hnj_hyphen_hyphenate3 leaks on some inputs).
  int failed = hnj_hyphen_hyphenate2(d.dict, bytes.data(), static_cast<int>(bytes.size()), hyphens.data(),
                                     nullptr, &rep, &pos, &cut);
  if (rep) {
    for (size_t k = 0; k < bytes.size(); ++k) free(rep[k]);
    free(rep);
  }
  free(pos);
  free(cut);
  if (failed) return points;
  for (size_t b = 0; b + 1 < bytes.size(); ++b) {
    // A point after byte b: only at a character's last byte.
    if ((hyphens[b] & 1) && unitOfByte[b] != unitOfByte[b + 1]) {
      int p = unitOfByte[b] + 1;
      if (p >= lhmin && letters - p >= rhmin) points.push_back(p);
    }
  }
  return points;
}

std::u16string Hyphenator::Hyphenate(std::u16string_view word, char16_t mark) {
  std::u16string out;
  auto points = HyphenationPoints(word);
  size_t next = 0;
  for (size_t k = 0; k < word.size(); ++k) {
    if (next < points.size() && static_cast<size_t>(points[next]) == k) {
      out.push_back(mark);
      ++next;
    }
    out.push_back(word[k]);
  }
  return out;
}

}  // namespace vel
