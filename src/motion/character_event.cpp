/*
 * Stores subscribers in lists that are not changed once published: Add and Remove swap in an
 * edited copy, while Raise walks the one it loaded.
 */
#include "motion/character_event.h"

namespace vel {

int CharacterEvent::Add(CharacterControllerEventDelegate callback) {
  int token = nextToken_++;
  auto old = list_.load();
  std::shared_ptr<const List> next;
  // A failed swap reloads old, so the copy is rebuilt from the other writer's list and loses
  // nothing.
  do {
    auto copy = std::make_shared<List>(*old);
    copy->push_back({token, callback});
    next = std::move(copy);
  } while (!list_.compare_exchange_weak(old, next));
  return token;
}

void CharacterEvent::Remove(int token) {
  auto old = list_.load();
  std::shared_ptr<const List> next;
  do {
    auto copy = std::make_shared<List>();
    for (auto& e : *old)
      if (e.token != token) copy->push_back(e);
    next = std::move(copy);
  } while (!list_.compare_exchange_weak(old, next));
}

void CharacterEvent::Raise(CharacterState previous) const {
  // Likewise, a handler removed during this raise may still be called by it.
  auto list = list_.load();  // a handler that subscribes now is called from the next raise on
  for (auto& e : *list)
    if (e.callback) e.callback(previous);
}

}  // namespace vel
