/*
 * Turns replay text into timed input events and checks that they reach the input state on the
 * right frame. Replay::Parse gets the text and a name for its warnings, and LogCapture collects
 * those warnings so that tests can count and search them. Playback is driven by hand: QueueDue
 * hands over the events whose time has come, and Input::NewFrame has to follow before key state is
 * asked for. The recorder suite goes the other way, writing events with ReplayRecorder::Line and
 * parsing them back. Input and Time are static, so their state is not tied to one Replay.
 */
#include "app/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/replay_recorder.h"
#include "platform/base/log.h"
#include "platform/core/time.h"

namespace vel {
namespace {

TEST(ReplayTest, ParsesEveryKindOfEventInTimeOrder) {
  LogCapture log;
  // The text mixes a comment line, a blank line, a trailing comment and one CRLF ending. The touch
  // at 0.25 is written after the key at 0.5, yet must come out as e[0], because events are sorted
  // by time.
  Replay r = Replay::Parse(
      "# a small run\n"
      "0.5 key down Space\r\n"
      "0.25 touch began 1 100 200\n"
      "\n"
      "1 mouse down 0 10 20   # primary\n"
      "1.5 mouse move 11 21\n"
      "2 resize 720 1280\n"
      "2.5 focus off\n"
      "3 key up Space\n"
      "3.5 stick -0.5 1\n",
      "inline");
  EXPECT_TRUE(log.Warnings().empty());
  ASSERT_EQ(r.Events().size(), 8u);
  const auto& e = r.Events();
  EXPECT_EQ(e[0].event.kind, InputEvent::Kind::Touch);
  EXPECT_EQ(e[0].event.fingerId, 1);
  EXPECT_EQ(e[0].event.position, Vector2(100, 200));
  EXPECT_EQ(e[1].event.kind, InputEvent::Kind::KeyDown);
  EXPECT_EQ(e[1].event.key, KeyCode::Space);
  EXPECT_EQ(e[2].event.kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(e[4].event.width, 720);
  EXPECT_FALSE(e[5].event.focused);
  EXPECT_EQ(e[7].event.kind, InputEvent::Kind::Stick);
  EXPECT_EQ(e[7].event.position, Vector2(-0.5f, 1));
  EXPECT_DOUBLE_EQ(r.EndTime(), 3.5);
}

TEST(ReplayTest, BadLinesAreNamedAndSkipped) {
  // Each entry breaks one rule: a time that is negative or no number, an unknown word, a missing
  // or extra argument, or a value out of range. A stick value of 1 is accepted in the test above,
  // while 2 is refused here.
  const char* bad[] = {
      "x key down Space",
      "-1 key down Space",
      "1 key down Banana",
      "1 key sideways Space",
      "1 touch poked 0 1 1",
      "1 touch began 0 1",
      "1 mouse down 7 1 1",
      "1 resize 0 100",
      "1 jump",
      "1 key down Space extra",
      "1 focus maybe",
      "nan key down Space",
      "1 stick 2 0",
      "1 stick 0.5",
  };
  // The good line comes first, so one surviving event shows that later bad lines do not throw away
  // what was already parsed.
  std::string text = "0 key down Left\n";
  for (const char* line : bad) text += std::string(line) + "\n";
  LogCapture log;
  Replay r = Replay::Parse(text, "bad.txt");
  EXPECT_EQ(r.Events().size(), 1u);
  auto w = log.Warnings();
  ASSERT_EQ(w.size(), std::size(bad));
  for (size_t i = 0; i < w.size(); ++i) {
    EXPECT_NE(w[i].find("Replay bad.txt line " + std::to_string(i + 2) + ":"), std::string::npos) << w[i];
    EXPECT_NE(w[i].find("line skipped"), std::string::npos);
  }
}

TEST(ReplayTest, ShotLinesAreTakenInTimeOrderAndNeverNameAPath) {
  LogCapture log;
  Replay r = Replay::Parse(
      "2 shot title-en\n"
      "1 shot start_1\n"
      "3 shot ../etc/passwd\n"
      "4 shot a/b\n"
      "5 shot\n"
      "6 shot one two\n"
      "0.5 key down Space\n",
      "inline");
  // The four refused lines are the two names with a slash, the shot without a name and the one
  // with two names.
  EXPECT_EQ(log.Warnings().size(), 4u);
  ASSERT_EQ(r.Shots().size(), 2u);
  EXPECT_EQ(r.Events().size(), 1u);
  // Shots count towards the end time: the last accepted shot is at 2, later than the only event at
  // 0.5, and the refused lines at 3 to 6 add nothing.
  EXPECT_DOUBLE_EQ(r.EndTime(), 2);
  // Taking a shot removes it. Nothing is due at 0.9, start_1 (time 1) comes at 1.5, title-en (time
  // 2) at 10, and asking again at 10 gives nothing.
  EXPECT_TRUE(r.TakeDueShots(0.9).empty());
  EXPECT_EQ(r.TakeDueShots(1.5), std::vector<std::string>{"start_1"});
  EXPECT_EQ(r.TakeDueShots(10), std::vector<std::string>{"title-en"});
  EXPECT_TRUE(r.TakeDueShots(10).empty());
}

TEST(ReplayTest, QueuesEventsWhenTheirTimeComes) {
  Replay r = Replay::Parse("0.1 key down Left\n0.2 key up Left\n", "t");
  r.QueueDue(0.05);
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  // A time equal to the event's own already counts as due.
  r.QueueDue(0.1);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  // The clock jumps past 0.2 here; a late event is still delivered, and with the queue then empty
  // the replay is finished.
  r.QueueDue(0.3);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_TRUE(r.Finished());
}

// Played at 60 Hz for a day, each event lands on the first frame whose game time reaches it, and the
// clock reads whole seconds at the frames that are whole seconds.
TEST(ReplayTest, EventsLandOnTheirFrameThroughADayAtSixtyFrames) {
  struct Event {
    const char* time;
    int64_t frame;  // the first frame n with n / 60 >= time
  };
  // The frame is time * 60 rounded up: 1799.99 gives 107999.4, so frame 108000, and 3600.01 gives
  // 216000.6, so frame 216001.
  const Event events[] = {
      {"0.5", 30},          {"1799.99", 108000},  {"3600.0", 216000},     {"3600.01", 216001},
      {"43200.0", 2592000}, {"86399.5", 5183970}, {"86399.991", 5184000},
  };
  std::string text;
  // Each press is released 0.001 s later, so the key is up before the next press. For 1799.99 the
  // release also falls on frame 108000, so GetKeyDown has to report a press that ends within its
  // own frame.
  for (const Event& e : events)
    text += std::string(e.time) + " key down Space\n" + std::to_string(std::stod(e.time) + 0.001) +
            " key up Space\n";
  Replay r = Replay::Parse(text, "day");
  ASSERT_EQ(r.Events().size(), 2 * std::size(events));
  std::vector<int64_t> landed;
  for (int64_t n = 1; n <= 5184000; ++n) {
    // The order matters: the clock moves first, events due at the new time are queued next, and
    // NewFrame then makes them visible. Queuing after NewFrame would miss this frame.
    Time::BeginFrame(1.0 / 60.0, 0);
    r.QueueDue(Time::GameSeconds());
    Input::NewFrame();
    if (Input::GetKeyDown(KeyCode::Space)) landed.push_back(Time::FrameCount());
    // 108000 frames are 1800 s, so this runs 48 times over the day. The comparison is exact, which
    // a plain running sum of 1.0 / 60.0 would not pass.
    if (n % 108000 == 0) {
      ASSERT_EQ(Time::GameSeconds(), static_cast<double>(n / 60)) << n;
    }
  }
  ASSERT_EQ(landed.size(), std::size(events));
  for (size_t i = 0; i < landed.size(); ++i) EXPECT_EQ(landed[i], events[i].frame) << events[i].time;
  EXPECT_EQ(Time::FrameCount(), 5184000);
  EXPECT_EQ(Time::TimeSinceStart(), 86400.0f);
}

// A byte-order mark before the first line is skipped; anywhere else it is a bad line like any other.
TEST(ReplayTest, AByteOrderMarkIsSkipped) {
  LogCapture log;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows: the 0 of 0.5 would become part of \xBF.
  Replay r = Replay::Parse(
      "\xEF\xBB\xBF"
      "0.5 key down Space\n1 key up Space\n",
      "bom");
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
  ASSERT_EQ(r.Events().size(), 2u);
  EXPECT_DOUBLE_EQ(r.Events()[0].time, 0.5);
  Replay late = Replay::Parse(
      "0.5 key down Space\n\xEF\xBB\xBF"
      "1 key up Space\n",
      "late");
  EXPECT_EQ(late.Events().size(), 1u);
  EXPECT_EQ(log.Count("late line 2: expected a time in seconds"), 1u);
}

// A warning shows only the start of a long bad word.
TEST(ReplayTest, ABadLinesWarningQuotesAShortStartOfALongWord) {
  const std::string key(100000, 'K');
  LogCapture log;
  // Three lines put the long word in three places: as the key, as an extra word at the end and as
  // the time.
  Replay::Parse("0.5 key down " + key + "\n0.6 key down Space " + std::string(5000, 'x') + "\n" +
                    std::string(3000, '9') + "z key up Space\n",
                "long");
  const auto w = log.Warnings();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NE(w[0].find("long line 1: unknown key \"" + std::string(24, 'K') + "...\"; line skipped"),
            std::string::npos)
      << w[0];
  for (const std::string& line : w) EXPECT_LT(line.size(), 120u) << line;
}

// A replay larger than any run could play is refused unread with one warning.
TEST(ReplayTest, AReplayOverTheSizeLimitIsRefused) {
  const std::string path = ::testing::TempDir() + "vel-huge-replay.txt";
  {
    std::ofstream f(path);
    f << "0.5 key down Space\n";
  }
  // 256 << 20 is 268435456, so this is the smallest refused size. The first line is valid, which
  // leaves the size as the reason for refusal.
  std::filesystem::resize_file(path, (256ull << 20) + 1);  // sparse: nothing is written
  LogCapture log;
  Replay r;
  EXPECT_FALSE(Replay::Load(path, r));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("268435457 bytes, more than a replay may hold (268435456); not read"),
            std::string::npos)
      << log.Warnings()[0];
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vel

namespace vel {
namespace {

// Every kind of event a recording writes reads back as the same event at the very same time.
TEST(ReplayRecorderTest, EveryLineReadsBackAsItsEvent) {
  // Fields that a kind does not use keep their defaults, so the loop at the end can compare every
  // field whatever the kind.
  auto make = [](InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
  };
  std::vector<InputEvent> events;
  for (KeyCode k : {KeyCode::RightArrow, KeyCode::Space, KeyCode::PadSelect, KeyCode::Shift}) {
    InputEvent down = make(InputEvent::Kind::KeyDown), up = make(InputEvent::Kind::KeyUp);
    down.key = up.key = k;
    events.push_back(down), events.push_back(up);
  }
  for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                       TouchPhase::Canceled}) {
    InputEvent t = make(InputEvent::Kind::Touch);
    t.phase = p, t.fingerId = 3, t.position = {123.456f, 0.1f};
    events.push_back(t);
  }
  InputEvent down = make(InputEvent::Kind::MouseDown), up = make(InputEvent::Kind::MouseUp);
  down.position = up.position = {640.25f, 1.0f / 3.0f};
  InputEvent move = make(InputEvent::Kind::MouseMove), resize = make(InputEvent::Kind::Resize);
  move.position = {-0.0f, 719.999f};
  resize.width = 720, resize.height = 1280;
  InputEvent focus = make(InputEvent::Kind::Focus), stick = make(InputEvent::Kind::Stick);
  focus.focused = false;
  stick.position = {-0.70710677f, 1};
  events.insert(events.end(), {down, up, move, resize, focus, stick});

  std::string text = "# a recording\n";
  std::vector<double> times;
  double t = 0;
  // Seven frames between events keep the times strictly rising, so sorting cannot reorder them and
  // index i means the same event on both sides. Adding 1.0 / 60.0 repeatedly also gives times with
  // rounding errors, which the written text must carry in full.
  for (size_t i = 0; i < events.size(); ++i) {
    for (int f = 0; f < 7; ++f) t += 1.0 / 60.0;  // game time as the frames add it up
    times.push_back(t);
    text += ReplayRecorder::Line(t, events[i]) + "\n";
  }
  LogCapture log;
  Replay r = Replay::Parse(text, "recorded");
  EXPECT_TRUE(log.Warnings().empty()) << text;
  ASSERT_EQ(r.Events().size(), events.size()) << text;
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent &a = events[i], &b = r.Events()[i].event;
    EXPECT_EQ(r.Events()[i].time, times[i]) << i;  // exactly: the same frame reaches it
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.key, b.key) << i;
    EXPECT_EQ(a.phase, b.phase) << i;
    EXPECT_EQ(a.fingerId, b.fingerId) << i;
    EXPECT_EQ(a.position, b.position) << i;
    EXPECT_EQ(a.button, b.button) << i;
    EXPECT_EQ(a.width, b.width) << i;
    EXPECT_EQ(a.height, b.height) << i;
    EXPECT_EQ(a.focused, b.focused) << i;
  }
}

}  // namespace
}  // namespace vel
