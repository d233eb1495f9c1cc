#pragma once
// The state every part of the game shares across a process: the clock, the input record and MCtrl's
// fields. The test main resets it before every test; a test that builds several worlds in a row
// calls it between them.
namespace vel::testing {

void ResetSharedState();

}  // namespace vel::testing
