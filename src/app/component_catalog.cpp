/*
 * Fills the shared component registry by calling one registration function per module and adding
 * BoxCollider directly. The pass runs once per process: a flag kept inside the function makes
 * later calls return without touching the registry.
 */
#include "app/component_catalog.h"

#include "camera/register_components.h"
#include "core/audio_control.h"
#include "core/debug_c.h"
#include "friends/register_counters.h"
#include "input/register_components.h"
#include "menu/register_components.h"
#include "motion/register_components.h"
#include "platform/audio/audio_source.h"
#include "platform/core/box_collider.h"
#include "platform/core/component_registry.h"
#include "platform/tiled/register_components.h"
#include "platform/video/register_components.h"
#include "scenery/level_background.h"
#include "text/register_components.h"
#include "view/register_components.h"
#include "voice/voice_player.h"

namespace vel {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  // Set before the registrations start, not after them, so a call made while they are still
  // running returns at once instead of adding the same types a second time.
  done = true;
  auto& r = ComponentRegistry::Instance();
  r.Add<BoxCollider>();
  // Each module registers its own types; one line per module below.
  RegisterMotionComponents();
  RegisterAudioComponents();
  RegisterAudioControlComponents();
  RegisterDebugComponents();
  RegisterInputComponents();
  RegisterCounterComponents();
  RegisterBubbleComponents();
  RegisterVideoComponents();
  RegisterTiledComponents();
  RegisterViewComponents();
  RegisterCameraComponents();
  RegisterTextComponents();
  RegisterMenuComponents();
  RegisterSceneryComponents();
  RegisterVoiceComponents();
}

}  // namespace vel
