// Stepping running tweens allocates nothing: every record, callback and list is set up when the
// tween starts. Counts calls of the global operator new around the tween phase alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tween_fixture.h"

namespace {
std::atomic<long> gNews{0};
}  // namespace

void* operator new(std::size_t size) {
  ++gNews;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The library's nothrow form (temporary buffers of a stable sort) must allocate alike, or the
// replaced delete below would free what another allocator gave.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++gNews;
  return std::malloc(size ? size : 1);
}
// The replaced new above is malloc, so free is the matching release; GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace vel::testing {
namespace {

TEST_F(TweenFixture, SteadySteppingAllocatesNothing) {
  int loops = 0;
  float values[100] = {};
  for (int i = 0; i < 100; ++i) {
    Transform* t = Make("mover");
    Tweens::MoveLocal(t, {1, 2, 3}, 0.1f + 0.01f * i).SetLoops(-1, LoopType::Yoyo).OnLoop([&loops] {
      ++loops;
    });
    Tweens::RotateLocal(t, Vector3(0, 0, 90), 0.5f).SetLoops(-1, LoopType::Restart).SetEase(Ease::InOutSine);
    float* v = &values[i];
    Tweens::To(
        t->gameObject(), [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.3f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutQuad);
  }
  Frames(3);  // every tween has started
  auto manager = TweenManager::Find(world);
  ASSERT_TRUE(manager);
  long frame = Time::FrameCount() + 1;
  long before = gNews.load();
  for (int i = 0; i < 600; ++i) manager->Step(kFrame, frame++);
  EXPECT_EQ(gNews.load() - before, 0);
  EXPECT_GT(loops, 100 * 10);  // the loops really ran
  EXPECT_EQ(manager->ActiveCount(), 300u);
}

}  // namespace
}  // namespace vel::testing
