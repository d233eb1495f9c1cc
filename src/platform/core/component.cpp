/*
 * Switches a component on and off, and hands its sequences to the world that runs them.
 */
#include "platform/core/component.h"

#include "platform/core/world.h"

namespace vel {

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The new flag is already stored, so a change made on an inactive object is kept without any
  // moment running.
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || removed) return;
  if (enabled) {
    gameObject_->RunCreation();
  } else if (enableNotified) {
    // OnDisable runs only to answer an earlier enable notice.
    enableNotified = false;
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  World* w = world();
  if (!w || removed || !gameObject_->ActiveInHierarchy()) return 0;  // an inactive object runs none
  return w->StartSequence(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  if (World* w = world()) w->StopSequence(handle);
}

void Component::StopAllSequences() {
  if (World* w = world()) w->StopSequencesOf(this);
}

}  // namespace vel
