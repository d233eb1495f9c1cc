#pragma once
// A multicast list of state callbacks. Adding and removing build a new list and swap it in with a
// compare-and-swap retry, so a subscriber may come or go while the list is being raised.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "motion/character_state.h"

namespace vel {

using CharacterControllerEventDelegate = std::function<void(CharacterState previous)>;

class CharacterEvent {
 public:
  CharacterEvent() : list_(std::make_shared<const List>()) {}
  CharacterEvent(const CharacterEvent&) = delete;
  CharacterEvent& operator=(const CharacterEvent&) = delete;

  // Returns a token for Remove.
  int Add(CharacterControllerEventDelegate callback);
  void Remove(int token);
  bool HasSubscribers() const { return !list_.load()->empty(); }
  void Raise(CharacterState previous) const;

 private:
  struct Entry {
    int token;
    CharacterControllerEventDelegate callback;
  };
  using List = std::vector<Entry>;
  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<int> nextToken_{1};
};

}  // namespace vel
