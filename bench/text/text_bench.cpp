// Measuring speed of the text stack, side by side with SDL2_ttf on the same font file, size and text.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/text/font.h"
#include "platform/text/font_face.h"
#include "platform/text/ui_text_generator.h"
#include "platform/text/unicode.h"

namespace {

using namespace vel;

// 60 characters.
const char* kRussian60 = "Вельмира нашла ключ под ёлкой и побежала к друзьям на горку.";
constexpr int kSize = 32;

std::shared_ptr<Font> BenchFont() {
  Log::SetConsoleEnabled(false);
  static auto font = FontLibrary::Shared().Get(kFamilyNotoSans);
  return font;
}

void BM_Velmira_FontMeasureWidth(benchmark::State& state) {
  auto font = BenchFont();
  const std::u16string text = Unicode::Utf8ToUtf16(kRussian60);
  float w = 0;
  for (auto _ : state) {
    w = font->MeasureWidth(text, kSize);
    benchmark::DoNotOptimize(w);
  }
  state.counters["width"] = w;
  state.counters["chars"] = static_cast<double>(text.size());
}

void BM_Velmira_GeneratorPreferredWidth(benchmark::State& state) {
  auto font = BenchFont();
  const std::u16string text = Unicode::Utf8ToUtf16(kRussian60);
  UiTextGenerator g;
  UiTextSettings s;
  s.font = font;
  s.fontSize = kSize;
  s.extents = {10000, 1000};
  s.horizontalOverflow = HorizontalOverflow::Overflow;
  float w = 0;
  for (auto _ : state) {
    w = g.GetPreferredWidth(text, s);
    benchmark::DoNotOptimize(w);
  }
  state.counters["width"] = w;
}

void BM_SDL2ttf_TTF_SizeUTF8(benchmark::State& state) {
  auto font = BenchFont();
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    state.SkipWithError("TTF_Init failed");
    return;
  }
  TTF_Font* ttf = TTF_OpenFont(font->Path().c_str(), kSize);
  if (!ttf) {
    state.SkipWithError("TTF_OpenFont failed");
    return;
  }
  int w = 0, h = 0;
  for (auto _ : state) {
    TTF_SizeUTF8(ttf, kRussian60, &w, &h);
    benchmark::DoNotOptimize(w);
  }
  state.counters["width"] = w;
  TTF_CloseFont(ttf);
}

// The speech bubble's auto-size search: sizes 50, 49, ... 15 in a fixed container, each size judged
// by the measurements the UI text view makes (soft-hyphen pass, preferred height, longest word,
// hair-space pass), until the first size that fits.
const char* kBubble =
    "При\u00ADвет! Я Снеж\u00ADка.\u200AПо\u00ADмо\u00ADги мне най\u00ADти мою по\u00ADте\u00ADрян\u00ADную "
    "ва\u00ADреж\u00ADку,\u200Aа я по\u00ADка\u00ADжу те\u00ADбе тай\u00ADную тро\u00ADпин\u00ADку!";

std::u16string LongestWord(const std::u16string& t) {
  std::u16string best, cur;
  for (char16_t c : t + u" ") {
    if (c == u' ' || c == u'\n' || c == u'\u00AD' || c == u'\u200A' || c == u'\u2009') {
      if (cur.size() > best.size()) best = cur;
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  return best;
}

void BM_Velmira_BubbleAutoSizeSearch(benchmark::State& state) {
  auto font = BenchFont();
  const std::u16string source = Unicode::Utf8ToUtf16(kBubble);
  UiTextGenerator g;
  UiTextSettings s;
  s.font = font;
  s.fontSize = 50;  // the renderer's design size; the object is scaled instead
  s.lineSpacing = 1.275f;
  s.alignment = TextAnchor::MiddleCenter;
  const Vector2 container{420, 200};  // parent units of a phone-sized bubble
  int64_t measurements = 0, searches = 0;
  float found = 0;
  for (auto _ : state) {
    int before = g.LayoutCount();
    found = 0;
    for (float size = 50; size >= 15; size -= 1) {
      Vector2 ext = container / (size / 50.0f);
      s.extents = ext;
      std::u16string t = source;
      for (auto& c : t)
        if (c == u'\u200A') c = u' ';
      // Soft hyphens: one layout, then each hyphenated word is kept or closed.
      g.Populate(t, s);
      std::u16string shown;
      for (char16_t c : t)
        if (c != u'\u00AD') shown.push_back(c);
      float h = g.GetPreferredHeight(shown, s);
      UiTextSettings wide = s;
      wide.extents = {ext.x * 10, ext.y};
      float w = g.GetPreferredWidth(LongestWord(shown), wide);
      if (h > ext.y || w > ext.x) continue;
      // Hair spaces: try closing each (two measurements).
      for (int k = 0; k < 2; ++k) {
        benchmark::DoNotOptimize(g.GetPreferredWidth(LongestWord(shown), wide));
        benchmark::DoNotOptimize(g.GetPreferredHeight(shown, s));
      }
      found = size;
      break;
    }
    measurements += g.LayoutCount() - before;
    ++searches;
  }
  state.counters["size_found"] = found;
  state.counters["measurements_per_search"] = searches ? static_cast<double>(measurements) / searches : 0;
}

// The font the game ships (a cut of Noto Sans, read into memory as the resources hand it over) beside
// the whole system file it was cut from: a face opened and a Russian paragraph shaped word by word, with
// nothing cached, as a text laid out for the first time. Arg 0: the system file, 1: the shipped one.
void BM_Velmira_FirstLayoutOfAParagraph(benchmark::State& state) {
  const bool shipped = state.range(0) == 1;
  const std::string system = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  const std::string ours = std::string(VELMIRA_SOURCE_DIR) + "/assets/Fonts/NotoSans-Regular.ttf";
  std::ifstream in(ours, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::u16string> words;
  for (const char* w :
       {"Вельмира", "нашла", "ключ", "под",       "ёлкой", "и", "побежала", "к", "друзьям", "на", "горку.",
        "Снеговик", "ждёт",  "свой", "морковный", "нос,",  "а", "зайчик",   "—", "варежку!"})
    words.push_back(Unicode::Utf8ToUtf16(w));
  float width = 0;
  for (auto _ : state) {
    auto face = shipped ? FontFace::LoadFromMemory(bytes, ours) : FontFace::Load(system);
    if (!face) {
      state.SkipWithError("font file missing");
      break;
    }
    width = 0;
    for (const std::u16string& w : words)
      for (float a : face->Shape(w).unitAdvance) width += a;
    benchmark::DoNotOptimize(width);
  }
  state.counters["width_units"] = width;
}

}  // namespace

BENCHMARK(BM_Velmira_FirstLayoutOfAParagraph)->Arg(0)->Arg(1);
BENCHMARK(BM_Velmira_FontMeasureWidth);
BENCHMARK(BM_Velmira_GeneratorPreferredWidth);
BENCHMARK(BM_SDL2ttf_TTF_SizeUTF8);
BENCHMARK(BM_Velmira_BubbleAutoSizeSearch);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTF_Quit();
  return 0;
}
