/*
 * Resets shared state by calling Time, Input and MCtrl in turn, keeping none itself.
 */
#include "support/shared_state.h"

#include "core/m_ctrl.h"
#include "platform/core/input.h"
#include "platform/core/time.h"

namespace vel::testing {

void ResetSharedState() {
  Time::Reset();
  Input::Reset();
  MCtrl::ResetSharedState();
}

}  // namespace vel::testing
