/*
 * Reads a tab-separated text table into one map of texts and one of lists per language, plus the
 * tags of the keys. ReadLocalizationTable splits the bytes into lines, decodes them to UTF-16,
 * takes the languages from the first line and then files each row's cells under its key. The cells
 * are views into the decoded lines, so those lines must stay unchanged while rows are read. An
 * unusable header returns false; other troubles are logged and reading goes on.
 */
#include "l10n/localization_table.h"

#include <algorithm>
#include <optional>

#include "platform/base/log.h"
#include "platform/text/unicode.h"

namespace vel {
namespace {

constexpr std::u16string_view kHeaderKey = u"language_short_id";
constexpr std::u16string_view kTableFallbackLanguage = u"en";
constexpr size_t kMinHeaderLength = 11;

// Lines end in CR LF; a lone LF is a line feed inside a cell.
std::vector<std::string_view> SplitLines(std::string_view text, std::string_view end = "\r\n") {
  // Holds at least one line even for empty text, so the caller may use lines[0]. A line end at the
  // very end adds an empty last line, which the row loop skips.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(end, start);
    if (at == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
}

std::vector<std::u16string_view> SplitCells(std::u16string_view line) {
  // Empty cells are kept, so a cell's index matches its column: "a", tab, tab, "b" gives three
  // cells.
  std::vector<std::u16string_view> cells;
  size_t start = 0;
  for (;;) {
    const size_t at = line.find(u'\t', start);
    if (at == std::u16string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, at - start));
    start = at + 1;
  }
}

// One language column of the file: its code and the maps it fills.
struct Column {
  size_t cell;
  LocalizationTable::TextMap* texts;
  LocalizationTable::ListMap* lists;
};

struct KeyCell {
  std::u16string_view key;
  std::optional<std::u16string_view> tag;
};

// "Play%menu%x" gives key "Play" and tag "menu"; the closing % may be missing. "Play%" has an
// empty tag, which differs from no tag.
KeyCell SplitKeyCell(std::u16string_view cell) {
  const size_t first = cell.find(u'%');
  if (first == std::u16string_view::npos) return {cell, std::nullopt};
  std::u16string_view rest = cell.substr(first + 1);
  return {cell.substr(0, first), rest.substr(0, rest.find(u'%'))};
}

std::string Where(std::string_view source, size_t line) {
  // Takes a zero-based index and shows it counted from 1.
  return std::string(source) + " line " + std::to_string(line + 1);
}

}  // namespace

bool ReadLocalizationTable(std::string_view text, std::string_view source, LocalizationTable& table) {
  // A table saved with LF line ends (an editor or a checkout did it) holds no CR LF at all: it is read
  // by its LFs, with one warning, rather than as one long header line.
  const bool lfOnly =
      text.find("\r\n") == std::string_view::npos && text.find('\n') != std::string_view::npos;
  if (lfOnly)
    Log::Warning(std::string(source) +
                 ": its lines end in LF only, not CR LF; read by LF (a line feed inside a text is lost)");
  const std::vector<std::string_view> rawLines = SplitLines(text, lfOnly ? "\n" : "\r\n");
  std::vector<std::u16string> lines;
  lines.reserve(rawLines.size());
  for (size_t i = 0; i < rawLines.size(); ++i) {
    int invalid = 0;
    // Decoding line by line lets the warning name the line. Splitting the raw bytes first is sound
    // because CR and LF bytes cannot occur inside a longer UTF-8 sequence.
    lines.push_back(Unicode::Utf8ToUtf16(rawLines[i], &invalid));
    if (invalid > 0) Log::Warning(Where(source, i) + ": bytes that are not UTF-8 were replaced");
  }
  // A byte order mark would make the first cell differ from kHeaderKey. It goes before the header
  // is split, since erasing later would shift the text under the views.
  if (!lines[0].empty() && lines[0][0] == u'\uFEFF') lines[0].erase(0, 1);

  const std::vector<std::u16string_view> header = SplitCells(lines[0]);
  // A header that runs on past a lone LF (some lines saved with LF, some with CR LF) names no languages.
  if (lines[0].starts_with(kHeaderKey) && lines[0].find_first_of(u"\r\n") != std::u16string::npos) {
    Log::Warning(std::string(source) +
                 ": line 1 ends in a lone LF, not CR LF, while later lines end in CR LF; no texts read");
    return false;
  }
  if (lines[0].size() < kMinHeaderLength || header[0] != kHeaderKey) {
    Log::Warning(std::string(source) +
                 ": line 1 is not a table header (it must start with \"language_short_id\")");
    return false;
  }

  std::vector<Column> columns;
  for (size_t c = 1; c < header.size(); ++c) {
    const std::u16string code(header[c]);
    // A language already in `table` on entry counts as a repeat too, so the caller should pass a
    // table without languages.
    if (table.translations.contains(code)) {
      Log::Warning(std::string(source) + ": language " + Unicode::Utf16ToUtf8(code) +
                   " appears in more than one column; the first one is used");
      continue;
    }
    // Keeps the cell's index in the file, which stays right when a repeated column is skipped. The
    // pointers need maps whose elements stay in place as later columns are added.
    columns.push_back({c, &table.translations[code], &table.arrayTranslations[code]});
  }
  if (!table.translations.contains(std::u16string(kTableFallbackLanguage))) {
    Log::Warning(std::string(source) +
                 ": no \"en\" column; texts missing in a language will show their keys");
  }

  size_t shortRows = 0;
  size_t firstShortLine = 0;
  // Starts at 0, so the header is stored like a row: its key is "language_short_id" and its cells
  // are the language codes.
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::u16string_view> cells = SplitCells(lines[i]);
    const KeyCell keyCell = SplitKeyCell(cells[0]);
    // Skipped rows leave before the short-row count, so blank lines raise no warning.
    if (keyCell.key.empty() || keyCell.key == u"-") continue;
    if (cells.size() < header.size() && shortRows++ == 0) firstShortLine = i;
    const std::u16string key(keyCell.key);
    auto cellText = [&cells](size_t c) { return c < cells.size() ? cells[c] : std::u16string_view(); };

    const bool isArray =
        std::find(std::begin(kArrayKeys), std::end(kArrayKeys), keyCell.key) != std::end(kArrayKeys);
    if (isArray) {
      // Each row with this key adds one item, so three rows make a list of three in file order.
      // Missing cells add empty items, which keeps the languages' lists in step.
      for (const Column& col : columns) (*col.lists)[key].emplace_back(cellText(col.cell));
      continue;
    }
    for (const Column& col : columns) {
      // The first row with a key wins. A repeated key is logged once per language column.
      if (!col.texts->try_emplace(key, cellText(col.cell)).second) {
        Log::Warning("duplicate key " + Unicode::Utf16ToUtf8(key) + " in localization file!");
      }
    }
    // Tags are shared by all languages, and the first one given for a key stays. Rows of array
    // keys do not get this far.
    if (keyCell.tag) table.keyTags.try_emplace(key, *keyCell.tag);
  }
  if (shortRows > 0) {
    Log::Warning(Where(source, firstShortLine) + ": " + std::to_string(shortRows) +
                 " row(s) have fewer cells than the header; missing cells read as empty");
  }
  return true;
}

}  // namespace vel
