/*
 * Turns marked-up source text into visible text, a style index for each source unit and a map from
 * visible to source positions. Each parser runs the same three steps: a finder collects
 * well-formed tags in source order, MatchTags marks the ones that pair up, and Build walks the
 * source with a style stack. Tags that fail at either of the first two steps reach Build as
 * ordinary characters. Plain text goes straight to Build with an empty tag list.
 */
#include "platform/text/markup.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/hex.h"

namespace vel {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

// A recognised tag, found by its position in the source. The finders fill in all but valid, which
// MatchTags sets once the tag has a partner; Build ignores tags without it.
struct Tag {
  size_t start = 0, length = 0;
  TagKind kind = TagKind::Bold;
  bool close = false;
  MarkupStyle delta;  // what an opening tag sets
  bool valid = false;
};

struct NamedColor {
  std::u16string_view name;
  Color32 color;
};

// Names are compared exactly, so "Red" does not match. Note that green is the half-bright (0, 128,
// 0), while full green is lime.
constexpr NamedColor kNamedColors[] = {
    {u"black", {0, 0, 0, 255}},      {u"blue", {0, 0, 255, 255}},      {u"cyan", {0, 255, 255, 255}},
    {u"gray", {128, 128, 128, 255}}, {u"grey", {128, 128, 128, 255}},  {u"green", {0, 128, 0, 255}},
    {u"lime", {0, 255, 0, 255}},     {u"magenta", {255, 0, 255, 255}}, {u"orange", {255, 165, 0, 255}},
    {u"red", {255, 0, 0, 255}},      {u"white", {255, 255, 255, 255}}, {u"yellow", {255, 255, 0, 255}},
    {u"brown", {165, 42, 42, 255}},  {u"purple", {128, 0, 128, 255}},
};

// Strips one pair of matching quotes. The length check keeps a lone quote from being taken as both
// the opening and the closing one.
std::u16string_view Unquoted(std::u16string_view v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> ParseSize(std::u16string_view v) {
  v = Unquoted(v);
  if (v.empty() || v.size() > 16) return std::nullopt;
  std::string ascii;
  for (char16_t c : v) {
    // Admitting just digits and dots keeps out the signs, exponents, hex forms and "inf" that
    // strtof would accept.
    if (!((c >= u'0' && c <= u'9') || c == u'.')) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  char* end = nullptr;
  float f = std::strtof(ascii.c_str(), &end);
  // strtof stops early on input such as "1.2.3" or ".", which leaves *end on a character instead
  // of the terminator.
  if (!end || *end != 0 || !std::isfinite(f) || f <= 0 || f > 10000) return std::nullopt;
  return f;
}

// Reads "<name>", "</name>" or "<name=value>" at source[i] == '<'; a tag never spans a line break.
bool ReadTag(std::u16string_view source, size_t i, std::u16string_view& name, std::u16string_view& value,
             bool& close, size_t& length) {
  // Stopping at another '<' lets the caller try that one as a tag of its own: in "a <b <i>" the
  // first '<' fails and "<i>" is still found.
  size_t end = i + 1;
  while (end < source.size() && source[end] != u'>' && source[end] != u'<' && source[end] != u'\n') ++end;
  if (end >= source.size() || source[end] != u'>') return false;
  std::u16string_view body = source.substr(i + 1, end - i - 1);
  close = !body.empty() && body[0] == u'/';
  if (close) body.remove_prefix(1);
  size_t eq = body.find(u'=');
  name = body.substr(0, eq);
  value = eq == std::u16string_view::npos ? std::u16string_view{} : body.substr(eq + 1);
  if (close && eq != std::u16string_view::npos) return false;
  length = end - i + 1;
  return !name.empty();
}

// Unknown names and bad values are dropped here, before pairing, so they do not affect nesting. In
// "<color=red>a<color=foo>b</color>" the second opener stays text and the close tag pairs with the
// red one.
std::vector<Tag> FindUiTags(std::u16string_view source) {
  std::vector<Tag> tags;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != u'<') continue;
    std::u16string_view name, value;
    bool close = false, hasValue = false;
    size_t length = 0;
    if (!ReadTag(source, i, name, value, close, length)) continue;
    // The unit after the name is either '=' or '>', which tells "<b=>" from "<b>"; the value is
    // empty in both.
    hasValue = source[i + 1 + (close ? 1 : 0) + name.size()] == u'=';
    Tag t;
    t.start = i;
    t.length = length;
    t.close = close;
    bool known = true;
    if (name == u"b" && !hasValue) {
      t.kind = TagKind::Bold;
      t.delta.bold = true;
    } else if (name == u"i" && !hasValue) {
      t.kind = TagKind::Italic;
      t.delta.italic = true;
    } else if (name == u"color" && (close || hasValue)) {
      t.kind = TagKind::Color;
      if (!close) {
        t.delta.color = ParseMarkupColor(Unquoted(value));
        known = t.delta.color.has_value();
      }
    } else if (name == u"size" && (close || hasValue)) {
      t.kind = TagKind::Size;
      if (!close) {
        t.delta.size = ParseSize(value);
        known = t.delta.size.has_value();
      }
    } else {
      known = false;
    }
    if (!known) continue;
    tags.push_back(t);
    // Jumps to the tag's '>', and the loop's own increment steps past it, so collected tags never
    // overlap.
    i += length - 1;
  }
  return tags;
}

// Follows the same scheme as FindUiTags for the single name "c". An opener needs a colour that
// parses; a close tag needs no more than the name.
std::vector<Tag> FindRichTags(std::u16string_view source) {
  std::vector<Tag> tags;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != u'<') continue;
    std::u16string_view name, value;
    bool close = false;
    size_t length = 0;
    if (!ReadTag(source, i, name, value, close, length) || name != u"c") continue;
    bool hasValue = source[i + 1 + (close ? 1 : 0) + name.size()] == u'=';
    Tag t;
    t.start = i;
    t.length = length;
    t.close = close;
    t.kind = TagKind::Color;
    if (!close) {
      if (!hasValue) continue;
      t.delta.color = ParseMarkupColor(Unquoted(value));
      if (!t.delta.color) continue;
    }
    tags.push_back(t);
    i += length - 1;
  }
  return tags;
}

// Pairs opening and closing tags; only properly nested pairs count as markup.
void MatchTags(std::vector<Tag>& tags) {
  std::vector<size_t> open;
  for (size_t k = 0; k < tags.size(); ++k) {
    if (!tags[k].close) {
      open.push_back(k);
    } else if (!open.empty() && tags[open.back()].kind == tags[k].kind) {
      tags[open.back()].valid = true;
      tags[k].valid = true;
      open.pop_back();
    }
  }
}

// Needs the tags in ascending order without overlap. Valid tags are balanced, so a close tag never
// pops the plain style at the bottom of the stack. For "<b>hi</b>" the visible text is "hi",
// visibleToSource is {3, 4} and both letters have style 1.
MarkupResult Build(std::u16string_view source, const std::vector<Tag>& tags) {
  MarkupResult r;
  r.chars.resize(source.size());
  r.styles.push_back({});
  std::vector<MarkupStyle> stack{{}};
  int current = 0;
  // Reuses an equal style if there is one, so text after a close tag gets back the index it had
  // before the opener.
  auto styleIndex = [&](const MarkupStyle& s) {
    for (size_t k = 0; k < r.styles.size(); ++k) {
      const MarkupStyle& o = r.styles[k];
      if (o.bold == s.bold && o.italic == s.italic && o.size == s.size && o.color == s.color)
        return static_cast<int>(k);
    }
    r.styles.push_back(s);
    return static_cast<int>(r.styles.size()) - 1;
  };
  size_t t = 0;
  r.visibleText.reserve(source.size());
  r.visibleToSource.reserve(source.size());
  for (size_t i = 0; i < source.size();) {
    while (t < tags.size() && (!tags[t].valid || tags[t].start < i)) ++t;
    if (t < tags.size() && tags[t].start == i) {
      const Tag& tag = tags[t];
      if (tag.close) {
        stack.pop_back();
      } else {
        // An opener starts from the enclosing style: bold and italic add up, while an inner size
        // or colour replaces the outer one.
        MarkupStyle s = stack.back();
        s.bold = s.bold || tag.delta.bold;
        s.italic = s.italic || tag.delta.italic;
        if (tag.delta.size) s.size = tag.delta.size;
        if (tag.delta.color) s.color = tag.delta.color;
        stack.push_back(s);
      }
      current = styleIndex(stack.back());
      for (size_t k = 0; k < tag.length; ++k) r.chars[i + k] = {true, current};
      i += tag.length;
      continue;
    }
    r.chars[i] = {false, current};
    r.visibleText.push_back(source[i]);
    r.visibleToSource.push_back(static_cast<int>(i));
    ++i;
  }
  return r;
}

}  // namespace

// Expects quotes to be stripped already. Any length other than 3, 4, 6 or 8 hex digits is refused
// before the digits are stored, which keeps d within bounds.
std::optional<Color32> ParseMarkupColor(std::u16string_view value) {
  if (value.empty()) return std::nullopt;
  if (value[0] == u'#') {
    std::u16string_view hex = value.substr(1);
    int d[8];
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (size_t k = 0; k < hex.size(); ++k)
      if ((d[k] = HexDigitValue(hex[k])) < 0) return std::nullopt;
    auto byte = [&](int k) { return static_cast<uint8_t>(d[2 * k] * 16 + d[2 * k + 1]); };
    // Multiplying by 17 repeats the digit, as in F8 style shorthand: "#F80" gives 15 * 17 = 255, 8
    // * 17 = 136 and 0, with alpha 255.
    auto nib = [&](int k) { return static_cast<uint8_t>(d[k] * 17); };
    if (hex.size() <= 4) return Color32{nib(0), nib(1), nib(2), hex.size() == 4 ? nib(3) : uint8_t(255)};
    return Color32{byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : uint8_t(255)};
  }
  for (auto& n : kNamedColors)
    if (n.name == value) return n.color;
  return std::nullopt;
}

MarkupResult ParseUiMarkup(std::u16string_view source) {
  auto tags = FindUiTags(source);
  MatchTags(tags);
  return Build(source, tags);
}

MarkupResult ParseRichMarkup(std::u16string_view source) {
  auto tags = FindRichTags(source);
  MatchTags(tags);
  return Build(source, tags);
}

MarkupResult PlainMarkup(std::u16string_view source) { return Build(source, {}); }

}  // namespace vel
