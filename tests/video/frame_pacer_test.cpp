/*
 * Runs the pacer on a simulated clock, so no test sleeps or depends on the machine's speed. Each
 * frame adds its drawing time, asks Next when to show, and jumps to the answer, where the next
 * frame's work begins. Shown and Report are tested apart from that loop, with fixed times. The
 * last test turns command-line names into a RendererChoice.
 */
#include "platform/video/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/video/video.h"

namespace vel {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Frames that take a given time each: when each is shown, on a clock that only moves by the work and
// the waits the pacer asks for.
struct Case {
  const char* name;
  std::vector<int> workUs;   // the drawing of each frame
  std::vector<int> shownUs;  // when each frame is shown, from the first
};

TEST(FramePacerTest, FramesFollowThePeriodAndALateOneNeverMakesTheNextEarly) {
  // In the second row frame 1 is ready at 13000, past its slot at 10000, and shows at once. Frame
  // 2 is ready at 14000 and waits until 23000, a period after the late showing, not for the old
  // slot at 20000.
  const Case cases[] = {
      {"quick frames wait for their time", {1000, 2000, 500, 0}, {0, 10000, 20000, 30000}},
      {"a late frame shows at once, the next a whole period after it",
       {1000, 13000, 1000, 1000},
       {0, 13000, 23000, 33000}},
      {"two late frames in a row", {0, 25000, 25000, 0}, {0, 25000, 50000, 60000}},
      {"a frame exactly on time", {0, 10000, 0}, {0, 10000, 20000}},
  };
  for (const Case& c : cases) {
    FramePacer pacer(100);  // 10 ms
    Clock::time_point now{}, first{};
    for (size_t i = 0; i < c.workUs.size(); ++i) {
      now += microseconds(c.workUs[i]);
      const Clock::time_point at = pacer.Next(now);
      EXPECT_GE(at, now) << c.name << " frame " << i;
      now = at;
      // Times count from the first showing, so the first frame's own drawing time drops out.
      if (i == 0) first = now;
      EXPECT_EQ(std::chrono::duration_cast<microseconds>(now - first).count(), c.shownUs[i])
          << c.name << " frame " << i;
    }
  }
}

TEST(FramePacerTest, TheFiguresAreTheMediansOfTheIntervals) {
  FramePacer pacer(100);
  Clock::time_point t{};
  for (int ms : {0, 10, 21, 30, 40, 52}) pacer.Shown(t + milliseconds(ms));
  // Sorted, the intervals are 9 10 10 11 12, middle 10; their distances from it are 0 0 1 1 2,
  // middle 1.
  const FramePacer::Figures f = pacer.Report();
  EXPECT_EQ(f.frames, 6u);
  EXPECT_NEAR(f.medianIntervalMs, 10, 1e-3);  // 10 11 9 10 12
  EXPECT_NEAR(f.medianJitterMs, 1, 1e-3);     //  0  1 1  0  2
  EXPECT_EQ(FramePacer(60).Report().medianJitterMs, 0);
}

TEST(FramePacerTest, ARateOutsideReasonIsSixtyHertz) {
  for (double hz : {0.0, -5.0, 1e9, std::nan("")}) EXPECT_NEAR(FramePacer(hz).Rate(), 60, 1e-9) << hz;
  EXPECT_NEAR(FramePacer(144).Rate(), 144, 1e-9);
}

TEST(RendererChoiceTest, NamesAsTheCommandLineHasThem) {
  const std::pair<const char*, RendererChoice> known[] = {{"auto", RendererChoice::Auto},
                                                          {"software", RendererChoice::Software},
                                                          {"accelerated", RendererChoice::Accelerated}};
  for (const auto& [name, want] : known) {
    RendererChoice got = RendererChoice::Auto;
    EXPECT_TRUE(RendererChoiceFromName(name, got)) << name;
    EXPECT_EQ(got, want) << name;
  }
  for (const char* bad : {"", "Software", "opengl", "gpu"}) {
    // Starts away from Auto, so a failed lookup that wrote a default would show.
    RendererChoice got = RendererChoice::Accelerated;
    EXPECT_FALSE(RendererChoiceFromName(bad, got)) << bad;
    EXPECT_EQ(got, RendererChoice::Accelerated) << "left as it was: " << bad;
  }
}

}  // namespace
}  // namespace vel
