/*
 * Turns the command line into checked layout settings plus the final UTF-16 text. Arguments are
 * first collected as raw strings and numbers, then checked, and converted once the checks have
 * passed. The text comes from a file, a localization key or the argument itself, and soft hyphens
 * go in last. Some options are bound straight to the result, so it may be partly filled when an
 * exit code is returned.
 */
#include "tools/text_layout/layout_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

#include "core/m_ctrl.h"
#include "l10n/localization.h"
#include "platform/base/hex.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/text/hyphenator.h"
#include "platform/text/unicode.h"

namespace vel {
namespace {

// The keys are also the values --align accepts, so the later look-up with at() finds an entry for
// whatever passed the parser.
const std::map<std::string, AnchorPoint> kAnchors = {
    {"upper-left", AnchorPoint::UpperLeft},       {"upper-center", AnchorPoint::UpperCenter},
    {"upper-right", AnchorPoint::UpperRight},     {"middle-left", AnchorPoint::MiddleLeft},
    {"middle-center", AnchorPoint::MiddleCenter}, {"middle-right", AnchorPoint::MiddleRight},
    {"lower-left", AnchorPoint::LowerLeft},       {"lower-center", AnchorPoint::LowerCenter},
    {"lower-right", AnchorPoint::LowerRight},
};

// "600x200" or "16x5.5"; both sides positive.
bool ParsePair(const std::string& s, char sep, Vector2& out) {
  // Takes no sign, so negative numbers fail to match; "600", ".5" and "1e2" match, "5." does not.
  // Zero matches too, so a caller that needs more than zero checks for it.
  const std::string num = R"(([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?))";
  std::smatch m;
  // The whole string has to match, so "600x200px" is refused while "600 x 200" passes. The
  // separator enters the pattern unescaped and must not be a character with a regex meaning.
  if (!std::regex_match(s, m, std::regex(num + "\\s*" + sep + "\\s*" + num))) return false;
  out = {std::stof(m[1]), std::stof(m[2])};
  return true;
}

bool IsHexColor(const std::string& s) {
  return std::regex_match(s, std::regex("#?([0-9a-fA-F]{6}|[0-9a-fA-F]{8})"));
}

// Returns the bad-argument exit code, so a failed check can print and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 2;
}

}  // namespace

std::u16string DecodeEscapes(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied like an ordinary character.
    if (text[i] != u'\\' || i + 1 >= text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char16_t n = text[i + 1];
    if (n == u'n' || n == u't' || n == u'\\') {
      out.push_back(n == u'n' ? u'\n' : n == u't' ? u'\t' : u'\\');
      ++i;
      continue;
    }
    if (n == u'u' && i + 5 < text.size()) {
      char16_t v = 0;
      bool ok = true;
      for (size_t k = i + 2; k < i + 6; ++k) {
        const int d = HexDigitValue(text[k]);
        if (d < 0) ok = false;
        // For "0041" the value goes 0, 0, 4, 65, which is "A". A non-hex digit counts as 0 here,
        // but the cleared flag discards the result.
        v = static_cast<char16_t>(v * 16 + (d < 0 ? 0 : d));
      }
      if (ok) {
        // One escape gives one UTF-16 unit, so a character above U+FFFF takes two escapes, a
        // surrogate pair.
        out.push_back(v);
        // Five here and one from the loop step over all six units.
        i += 5;
        continue;
      }
    }
    // Just the backslash goes out; the next round copies what follows, so "\q" stays "\q".
    out.push_back(text[i]);
  }
  return out;
}

std::u16string InsertSoftHyphens(std::u16string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    while (j < text.size() && Unicode::IsLetter(text[j])) ++j;
    if (j > i) {
      // The hyphenator gets a whole run of letters at once, since it needs the complete word to
      // find its break points.
      out += Hyphenator::Shared().Hyphenate(text.substr(i, j - i), u'\u00AD');
      i = j;
    } else {
      // Reached when the current unit is no letter; copying it moves the scan on, so the loop
      // ends.
      out.push_back(text[i++]);
    }
  }
  return out;
}

int ParseLayoutOptions(int argc, char** argv, LayoutOptions& out) {
  CLI::App cli{
      "velmira-text-layout: lays a text out with one of the game's text views, prints the layout as "
      "JSON and draws it to a PNG"};
  std::string view = "ui", text, textFile, key, lang = "ru", size = "600x200", align = "middle-center";
  std::string pivot = "0.5,0.5", color = "FFFFFF", background = "1F293B";
  // Stays empty unless --font-size is given, which is how a fixed size is told from the search.
  std::optional<float> fontSize;
  bool softHyphens = false;
  cli.add_option("--view", view, "Text view: ui (UiText) or stm (StmText)")
      ->check(CLI::IsMember({"ui", "stm"}));
  cli.add_flag("--noto", out.noto, "Use the Noto Sans templates (TextUInoto, TextSTMnoto)");
  auto* textOpt = cli.add_option("--text", text, R"(The text (UTF-8; \n, \t, \\ and \uXXXX are decoded))");
  auto* fileOpt =
      cli.add_option("--text-file", textFile, "Read the text from this UTF-8 file")->excludes(textOpt);
  cli.add_option("--key", key,
                 "Take the text from the localization table by this key ('/' becomes a line break)")
      ->excludes(textOpt)
      ->excludes(fileOpt);
  cli.add_option("--lang", lang, "Language column for --key (en, ru)");
  cli.add_flag("--soft-hyphens", softHyphens,
               "Put a soft hyphen at every dictionary hyphenation point first");
  cli.add_option("--size", size, "Text container, WIDTHxHEIGHT in parent units");
  cli.add_option("--font-min", out.fontMin, "Smallest font size of the search");
  cli.add_option("--font-max", out.fontMax, "Largest font size of the search");
  cli.add_option("--font-size", fontSize, "A fixed font size instead of the search");
  cli.add_option("--align", align, "Alignment: upper|middle|lower-left|center|right")
      ->check(CLI::IsMember([] {
        std::vector<std::string> names;
        for (const auto& [name, a] : kAnchors) names.push_back(name);
        return names;
      }()));
  cli.add_option("--pivot", pivot, "Pivot of the container, X,Y in 0..1");
  cli.add_option("--color", color, "Text colour, RRGGBB or RRGGBBAA");
  cli.add_option("--background", background, "Picture background, RRGGBB");
  // Must be above zero because the picture's height in parent units is worked out by dividing by
  // it.
  cli.add_option("--scale", out.scale, "Picture pixels per parent unit")->check(CLI::PositiveNumber);
  cli.add_option("--margin", out.margin, "Picture pixels around the container")->check(CLI::Range(0, 2000));
  cli.add_option("--png", out.png, "Draw the text into this PNG");
  cli.add_option("--json", out.json, "Write the JSON here instead of the standard output");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; every other parse error is a bad argument.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  out.stm = view == "stm";
  if (!ParsePair(size, 'x', out.container) || out.container.x <= 0 || out.container.y <= 0)
    return Fail("--size: expected WIDTHxHEIGHT with both sides above 0, e.g. 600x200");
  // The number pattern admits no minus sign, so the upper limit is all that is left to test.
  if (!ParsePair(pivot, ',', out.pivot) || out.pivot.x > 1 || out.pivot.y > 1)
    return Fail("--pivot: expected X,Y with each in 0..1, e.g. 0.5,1");
  // The limits are checked together with their defaults: --font-min 60 alone fails against the
  // default maximum of 50.
  if (!std::isfinite(out.fontMin) || !std::isfinite(out.fontMax) || out.fontMin <= 0 ||
      out.fontMax < out.fontMin)
    return Fail("--font-min/--font-max: expected 0 < min <= max");
  if (fontSize && (!std::isfinite(*fontSize) || *fontSize <= 0))
    return Fail("--font-size: expected a size above 0");
  if (!IsHexColor(color) || !IsHexColor(background))
    return Fail("--color/--background: expected RRGGBB or RRGGBBAA");
  // With the default 600x200 container and margin 16, scale 13 gives a width of 7832 and passes,
  // while 14 gives 8432 and is refused.
  if (out.scale * out.container.x + 2 * out.margin > 8192 ||
      out.scale * out.container.y + 2 * out.margin > 8192)
    return Fail("--size × --scale: the picture must stay within 8192 pixels a side");
  out.fontSize = fontSize;
  out.alignment = kAnchors.at(align);
  out.color = MCtrl::HexToColor(color);
  out.background = MCtrl::HexToColor(background);

  if (!textFile.empty()) {
    std::string bytes;
    if (!Resources::ReadTextAnywhere(textFile, bytes)) return Fail("--text-file: cannot read " + textFile);
    // A file's last line break is not part of the text.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    int bad = 0;
    out.text = DecodeEscapes(Unicode::Utf8ToUtf16(bytes, &bad));
    if (bad > 0)
      Log::Warning(textFile + ": " + std::to_string(bad) + " byte sequences are not UTF-8; shown as U+FFFD");
  } else if (!key.empty()) {
    // Table text skips escape decoding, and each slash in it becomes a line break: "a/b" is laid
    // out as two lines.
    out.text = Localization::Translate(Unicode::Utf8ToUtf16(key), Unicode::Utf8ToUtf16(lang));
    std::replace(out.text.begin(), out.text.end(), u'/', u'\n');
  } else {
    out.text = DecodeEscapes(Unicode::Utf8ToUtf16(text));
  }
  // Runs after decoding; otherwise the n of an undecoded "\n" would be read as the first letter of
  // the next word.
  if (softHyphens) out.text = InsertSoftHyphens(out.text);
  return -1;
}

}  // namespace vel
