// The UI text view's auto-size search over a speech-bubble text (sizes 50 down to 15), with the
// real fonts: the plain text, then the same text with soft hyphens and hair spaces. Counters give
// the sizes tried and the measurements (generator calls) one search makes.
#include <benchmark/benchmark.h>

#include "text/ui_text_passes.h"
#include "text/ui_text_renderer.h"

namespace vel {
namespace {

// Counts what the search asks of the generator.
class CountingMeasure : public UiTextMeasure {
 public:
  explicit CountingMeasure(UiTextMeasure& inner) : inner_(inner) {}
  float PreferredWidth(std::u16string_view t, Vector2 b) override {
    return ++count, inner_.PreferredWidth(t, b);
  }
  float PreferredHeight(std::u16string_view t, Vector2 b) override {
    return ++count, inner_.PreferredHeight(t, b);
  }
  std::vector<float> CharacterLineY(std::u16string_view t, Vector2 b) override {
    return ++count, inner_.CharacterLineY(t, b);
  }
  bool WrapsLines() const override { return inner_.WrapsLines(); }
  long count = 0;

 private:
  UiTextMeasure& inner_;
};

void Search(benchmark::State& state, std::u16string_view text, Vector2 container) {
  UiTextRenderer renderer;  // the template's settings: DejaVu Sans at the design size 50
  renderer.alignment = TextAnchor::MiddleCenter;
  renderer.lineSpacing = 1.5f * 0.85f;
  CountingMeasure measure(renderer.Measure());
  AutoSizeRequest request{.text = text,
                          .container = container,
                          .fitMaxSize = 50,
                          .fitMinSize = 15,
                          .softHyphens = text.find(u'\u00AD') != std::u16string_view::npos};
  AutoSizeResult last;
  for (auto _ : state) {
    last = SearchFontSize(request, measure);
    benchmark::DoNotOptimize(last);  // the whole record: a float lvalue alone comes back garbled here
  }
  const double searches = static_cast<double>(state.iterations());
  state.counters["sizes_tried"] = last.sizesTried;
  state.counters["measurements"] = static_cast<double>(measure.count) / searches;
  state.counters["size_found"] = last.fitted ? last.size : 0;
}

constexpr std::u16string_view kPlain = u"Привет, я Снеговик! Ветер унёс мой шарф. Поможешь его найти?";
constexpr std::u16string_view kMarked =
    u"При\u00ADвет, я Сне\u00ADго\u00ADвик!\u200AВе\u00ADтер унёс мой шарф.\u200AПо\u00ADмо\u00ADжешь его "
    u"най\u00ADти?";

// A bubble-shaped box in the parent's units, where size 50 is the renderer's design size; the text
// fits part-way down. In the small box it fits at no size, so all 36 sizes are tried.
constexpr Vector2 kBubble{600, 150};
constexpr Vector2 kSmall{200, 40};

BENCHMARK_CAPTURE(Search, plain, kPlain, kBubble)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, soft_hyphens_and_hair_spaces, kMarked, kBubble)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, plain_no_fit, kPlain, kSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Search, soft_hyphens_and_hair_spaces_no_fit, kMarked, kSmall)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
