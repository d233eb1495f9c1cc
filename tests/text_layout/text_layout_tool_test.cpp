// Runs the layout tool as a level designer would and checks what it reports and draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A default-constructed result stands for a failed run: code -1 and a null report.
struct ToolRun {
  // Stays -1 when the tool was killed by a signal, so no expected exit code matches by chance.
  int code = -1;
  // Null when the tool wrote no file and a discarded value when the file is not valid JSON;
  // is_object() is false for both, so test that before reading keys.
  json report;
};

// Single-quoted for the shell.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Callers pass a jsonPath that does not exist yet, because a file left by an earlier run would be
// read as this run's report.
ToolRun RunTool(const std::vector<std::string>& args, const fs::path& jsonPath) {
  std::string cmd = std::string("VELMIRA_ASSETS=") + VELMIRA_SOURCE_DIR + "/assets " + VELMIRA_TEXT_LAYOUT;
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " --json " + Quote(jsonPath.string()) + " 2>/dev/null";
  ToolRun r;
  const int status = std::system(cmd.c_str());
  // system() gives a wait status, not the exit code itself, so the code has to be unpacked before
  // it can be compared with 0 or 2.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(jsonPath);
  // The last argument turns exceptions off, so a broken report comes back as a discarded value and
  // fails in the test that looks at it.
  if (in) r.report = json::parse(in, nullptr, false);
  return r;
}

// Takes a string because the report gives a character as UTF-8 text, which for Cyrillic is more
// than one byte.
bool IsSpace(const std::string& c) { return c == " " || c == "\n" || c == "\t"; }

class TextLayoutToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("vel-text-layout-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Share of the pixels inside the container's frame (the tool's default margin of 16 pixels, and two
// more for the frame) that differ clearly from the top-left pixel, the background.
double InkShare(const fs::path& png) {
  const int inset = 16 + 2;
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  // -1 lies below the least share a test accepts, so an unreadable picture fails like a blank one.
  if (!raw) return -1;
  // RGBA32 fixes the byte order in memory to R, G, B, A on any machine, which the p[0] to p[2]
  // reads below rely on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  const auto* px = static_cast<const uint8_t*>(s->pixels);
  const uint8_t* bg = px;
  long ink = 0;
  for (int y = inset; y < s->h - inset; ++y)
    for (int x = inset; x < s->w - inset; ++x) {
      // Rows are stepped by pitch, in bytes, since SDL may pad a row beyond w * 4.
      const uint8_t* p = px + y * s->pitch + x * 4;
      // The three channel differences are added: 32 in each makes 96 and is still background, 33
      // in each makes 99 and counts as ink. Alpha is ignored.
      if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 96) ++ink;
    }
  const double share = static_cast<double>(ink) / ((s->w - 2 * inset) * (s->h - 2 * inset));
  SDL_FreeSurface(s);
  return share;
}

TEST_F(TextLayoutToolTest, BubbleTextsFitAndAreDrawn) {
  struct Case {
    const char* view;
    const char* text;
    std::vector<std::string> extra;
  };
  const Case cases[] = {
      {"ui", "Привет, я Снеговик! Ветер унёс мой шарф. Поможешь его найти?", {}},
      {"ui", "Hi, I'm the Bunny! I lost my carrot. Have you seen it?", {}},
      {"ui", "Привет, я Пингвинёнок! Я отстал от своих. Проводишь меня домой?", {"--soft-hyphens"}},
      {"stm", "Привет, я Медвежонок! Я никак не усну без своего мёда.", {}},
      {"stm", "Yummy honey! Now I will sleep sweetly. Thank you!", {}},
  };
  // The same limits go to the tool as the texts "15" and "50" below; change both together.
  const float minSize = 15, maxSize = 50;
  int n = 0;
  for (const Case& c : cases) {
    // The counter runs on across the views, giving ui1 to ui3, then stm4 and stm5, so no case
    // overwrites another's files.
    const std::string name = std::string(c.view) + std::to_string(++n);
    SCOPED_TRACE(name + ": " + c.text);
    const fs::path png = dir_ / (name + ".png");
    std::vector<std::string> args = {"--view",     c.view, "--text",     c.text, "--size", "420x160",
                                     "--font-min", "15",   "--font-max", "50",   "--png",  png.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ToolRun r = RunTool(args, dir_ / (name + ".json"));
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.report.is_object());
    const json& j = r.report;

    const float size = j["fontSize"];
    EXPECT_GE(size, minSize);
    EXPECT_LE(size, maxSize);
    EXPECT_TRUE(j["fitted"].get<bool>());
    // Half a unit of slack over the 420x160 container allows for rounding in the measured size.
    EXPECT_LE(j["preferred"][0].get<float>(), 420.5f);
    EXPECT_LE(j["preferred"][1].get<float>(), 160.5f);
    EXPECT_TRUE(j["warnings"].empty()) << j["warnings"].dump();

    ASSERT_FALSE(j["lines"].empty());
    for (const json& line : j["lines"]) {
      std::string t = line["text"];
      EXPECT_NE(t.find_first_not_of(" \n"), std::string::npos) << "empty line in " << j["lines"].dump();
    }

    // Every drawn character sits inside the container, and together they spell the text.
    const float x0 = j["containerRect"][0], y0 = j["containerRect"][1];
    const float x1 = x0 + j["containerRect"][2].get<float>(), y1 = y0 + j["containerRect"][3].get<float>();
    const float tol = 0.01f;
    std::string drawn, expected;
    for (const json& ch : j["characters"]) {
      const std::string s = ch["c"];
      // These are left out of the spelling check: white space is dropped from the expected text
      // too, while soft hyphens and characters with index -1 have no counterpart in it.
      if (IsSpace(s) || s == "\u00AD" || (ch.contains("index") && ch["index"] == -1)) continue;
      drawn += s;
      const json& b = ch["box"];
      const float bx = b[0], by = b[1], bw = b[2], bh = b[3];
      EXPECT_GT(bw, 0) << s;
      EXPECT_GE(bx, x0 - tol) << s;
      EXPECT_LE(bx + bw, x1 + tol) << s;
      EXPECT_GE(by, y0 - tol) << s;
      EXPECT_LE(by + bh, y1 + tol) << s;
    }
    // Reading word by word drops the white space, so the comparison holds wherever the tool broke
    // the lines.
    std::istringstream words(c.text);
    for (std::string w; words >> w;) expected += w;
    EXPECT_EQ(drawn, expected);

    ASSERT_TRUE(fs::exists(png));
    const double ink = InkShare(png);
    EXPECT_GT(ink, 0.02) << "the picture looks blank";
    EXPECT_LT(ink, 0.6);
  }
}

// Text too large for its box is a result and not an error: the tool still exits with 0 and says so
// in the report.
TEST_F(TextLayoutToolTest, TextThatFitsNowhereIsReportedAsNotFitted) {
  const ToolRun r =
      RunTool({"--text", "Вельмира спешит через заснеженный лес на помощь друзьям", "--size", "60x20"},
              dir_ / "tiny.json");
  ASSERT_EQ(r.code, 0);
  EXPECT_FALSE(r.report["fitted"].get<bool>());
  EXPECT_GT(r.report["preferred"][1].get<float>(), 20);
}

TEST_F(TextLayoutToolTest, BadArgumentsStopWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--text", "a", "--size", "0x10"},
      {"--text", "a", "--size", "wide"},
      {"--text", "a", "--font-min", "30", "--font-max", "20"},
      {"--text", "a", "--color", "red"},
      {"--text-file", (dir_ / "missing.txt").string()},
      {"--view", "canvas", "--text", "a"},
  };
  for (const auto& args : cases) {
    const ToolRun r = RunTool(args, dir_ / "bad.json");
    EXPECT_EQ(r.code, 2) << args[args.size() - 1];
    // The cases share one file name, so a report written by one of them would fail the later ones
    // as well.
    EXPECT_FALSE(fs::exists(dir_ / "bad.json"));
  }
}

}  // namespace
