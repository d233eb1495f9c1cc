// Meeting friends in a real world: the scene in meeting_scene.json puts friends along flat ground
// (the ground's top at y = 0), the player, the bubble, a camera with the play set-up and the
// inventory slot. The player is moved next to a friend and the world runs; contacts do the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/component_catalog.h"
#include "body/character_settings.h"
#include "camera/follow_camera.h"
#include "core/m_ctrl.h"
#include "friends/bubble_text.h"
#include "friends/friends_character_controller.h"
#include "friends/health_handler.h"
#include "friends/inventory.h"
#include "friends/score_handler.h"
#include "l10n/localization.h"
#include "menu/btn_helper.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/box_collider.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/utf.h"
#include "platform/core/world.h"
#include "platform/video/camera.h"
#include "platform/video/renderable.h"
#include "platform/video/sprite.h"

namespace vel {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// The no-break spaces that follow the translated text in a locked friend's greeting.
const std::u16string kNbsp5(5, u'\u00A0');

class Meeting : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Resources::UnmountAll();
    ASSERT_TRUE(Resources::Mount(std::string(VELMIRA_SOURCE_DIR) + "/assets"));
    // The scene's camera is the scenario tests' template, read by its path in the source tree.
    ASSERT_TRUE(Resources::Mount(VELMIRA_SOURCE_DIR));
    RegisterAllComponents();
    HealthHandler::ResetShared();
    ScoreHandler::ResetShared();
    Inventory::currentObjScrt = nullptr;
    BtnHelper::btnsList.clear();
    ASSERT_TRUE(
        world.LoadScene(std::string(VELMIRA_SOURCE_DIR) + "/tests/friends_meeting/meeting_scene.json"));
    // The camera takes the friends' root once a level's bounds arrive; this scene has no tile map.
    MCtrl::FriendsTrf = world.Find("Friends")->transform();
    Frames(2);
    player = world.Find("Player");
    bubble = MCtrl::bubbleText.Get();
    ASSERT_TRUE(player && bubble && MCtrl::playerChSet);
    Audio::ClearPlayLog();
  }
  void TearDown() override {
    Inventory::currentObjScrt = nullptr;
    BtnHelper::btnsList.clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  // Rounds to the nearest frame, so that a product just short of a whole number does not lose one:
  // 0.3 s is 18 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Puts the player's feet at (x, 0), the camera over it (this scene has no level bounds to follow
  // in), and runs a few frames (at least two physics steps).
  void PlaceAt(float x) {
    player->transform()->SetPosition({x, 0, -1});
    Transform* cam = MCtrl::followCamera->transform();
    cam->SetPosition({x, cam->Position().y, cam->Position().z});
    Frames(3);
  }
  // The sprite's art faces left, so facing right is a mirrored x scale of -1.
  void FaceRight(bool right) { player->GetComponent<Sprite>()->SetScale({right ? -1.0f : 1.0f, 1, 1}); }
  // Looks under the friends' root first, then anywhere, because a carried friend is reparented to
  // the slot and a collected one to the camera. The result is null for an unknown name; Settings
  // and Id use it unchecked.
  FriendsCharacterController* Friend(const std::string& name) {
    GameObject* go = world.FindPath("Friends/" + name);
    if (!go) go = world.Find(name);
    return go ? go->GetComponent<FriendsCharacterController>() : nullptr;
  }
  CharacterSettings* Settings(const std::string& name) { return Friend(name)->thisChSet.Get(); }
  static int Id(FriendsCharacterController* f) { return f->gameObject()->GetInstanceID(); }
  // -1 means that no friend is being met.
  static int EnterId() { return MCtrl::playerChSet->enterInstanceId; }
  static Transform* Carried() { return MCtrl::playerChSet->key.Get(); }
  // Counts the records of the clip since SetUp, whatever their kind. Tests that care about one
  // step take the count before it and compare.
  static int Played(const std::string& clip) {
    int n = 0;
    for (const auto& r : Audio::PlayLog()) n += r.clip == clip;
    return n;
  }
  // Expected texts go through the same translation as the game's, so the tests do not depend on
  // the wording or the language.
  static std::u16string Shown(const std::string& key) { return Localization::Translate(Utf8ToUtf16(key)); }
  bool FrameShown() const { return MCtrl::inventoryTrf->gameObject()->GetComponent<Renderer>()->Enabled(); }

  World world;
  GameObject* player = nullptr;
  BubbleText* bubble = nullptr;
  LogCapture log;
};

TEST_F(Meeting, AFriendGreetsInABubbleThatFollowsThePlayerAndHidesWhenLeft) {
  FriendsCharacterController* penguin = Friend("Penguin");
  PlaceAt(9);
  EXPECT_TRUE(bubble->IsShown());
  EXPECT_EQ(bubble->ShownText(), Shown(Settings("Penguin")->Text));
  EXPECT_EQ(EnterId(), Id(penguin));
  EXPECT_EQ(Played("Audio/Sfx/hello_penguin"), 1);
  EXPECT_TRUE(log.Contains(MCtrl::yYellow("playerChSet.enterInstanceId " + std::to_string(Id(penguin)))));
  EXPECT_TRUE(log.Contains(MCtrl::yGreen("OnTriggerEnter !isWasLocked -  ShowBubble")));
  EXPECT_FALSE(bubble->ButtonShown());
  EXPECT_EQ(bubble->KeyPicture(), nullptr);
  // It follows the player across, as the contact stays.
  player->transform()->SetPosition({9.3f, 0, -1});
  // The player was moved without PlaceAt, and by only 0.3, so the contact goes on and the bubble
  // has to follow through its stay, not through a new greeting.
  Frames(3);
  EXPECT_NEAR(bubble->transform()->Position().x, 9.3f, 1e-4f);
  EXPECT_GT(bubble->transform()->Position().y, 2.8f);  // over the player's head

  PlaceAt(0);
  EXPECT_FALSE(bubble->IsShown());
  EXPECT_EQ(EnterId(), -1);
  EXPECT_TRUE(log.Contains(MCtrl::yCyan("OnTriggerExit() if tag == Player -  HideBubble")));
  // The message after << is evaluated only on failure, so indexing the first warning is fine when
  // the list is empty.
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

TEST_F(Meeting, TheLaterFriendWinsAndTheEarlierTakesOverWithoutReopening) {
  FriendsCharacterController* penguin = Friend("Penguin");
  FriendsCharacterController* fox = Friend("Fox");
  PlaceAt(9);
  PlaceAt(11);  // touches both; the fox's contact begins now
  // The newest contact takes over enterInstanceId although the penguin is still touched.
  EXPECT_EQ(EnterId(), Id(fox));
  EXPECT_EQ(bubble->ShownText(), Shown(Settings("Fox")->Text));
  PlaceAt(12.5f);  // leaves the penguin only
  EXPECT_TRUE(bubble->IsShown());
  // The penguin's exit must not clear an id that belongs to the fox, or the bubble would close
  // under the friend still being met.
  EXPECT_EQ(EnterId(), Id(fox));

  // Going to 0 first ends both contacts, so the penguin and then the fox begin anew in a known
  // order.
  PlaceAt(0);
  PlaceAt(9);
  PlaceAt(11);
  const int hellos = Played("Audio/Sfx/hello_penguin");
  // The fox owned the bubble, so its exit closes it. The penguin's continuing contact then takes
  // the id but does not greet, which is why the bubble stays hidden.
  PlaceAt(9.5f);  // leaves the fox while touching the penguin
  EXPECT_FALSE(bubble->IsShown());
  EXPECT_EQ(EnterId(), Id(penguin));
  EXPECT_EQ(Played("Audio/Sfx/hello_penguin"), hellos);  // not greeted again
}

// Whether its picture floats about its centre (the carrot) or stands on its feet (the penguin), a
// friend in the slot is drawn in the middle of the slot.
TEST_F(Meeting, AFriendInTheSlotIsCentredOnIt) {
  for (const char* name : {"Carrot", "Penguin"}) {
    FriendsCharacterController* f = Friend(name);
    Settings(name)->isKey = true;  // only a key is taken
    f->PickUpToInventory();
    Frames(1);
    ASSERT_EQ(Carried(), f->transform()) << name;
    const Rect b = f->GetComponent<Sprite>()->WorldBounds();
    const Vector3 slot = MCtrl::inventoryTrf->Position();
    EXPECT_NEAR(b.x + b.width * 0.5f, slot.x, 1e-3f) << name;
    EXPECT_NEAR(b.y + b.height * 0.5f, slot.y, 1e-3f) << name;
    EXPECT_EQ(f->transform()->LocalPosition().z, -0.5f) << name;
  }
}

TEST_F(Meeting, TheKeyIsHandedOverUnlocksItsFriendAndIsUsedUp) {
  FriendsCharacterController* carrot = Friend("Carrot");
  FriendsCharacterController* bunny = Friend("Bunny");
  // The key is destroyed during this test, and a plain pointer would dangle. The Ref reads as null
  // once its object is gone.
  Ref<GameObject> carrotObject(carrot->gameObject());
  carrot->PickUpToInventory();
  Frames(1);
  ASSERT_EQ(Carried(), carrot->transform());
  EXPECT_EQ(Inventory::currentObjScrt.Get(), carrot);
  EXPECT_EQ(carrot->transform()->Parent(), MCtrl::inventoryTrf.Get());
  EXPECT_TRUE(carrot->Pause());
  EXPECT_TRUE(FrameShown());

  FaceRight(true);
  player->transform()->SetPosition({28.7f, 0, -1});
  // Stepped by hand instead of through PlaceAt, whose three frames could run past the short moment
  // when the key has left the slot but the handover is not finished.
  world.Step(kDt);
  world.Step(kDt);  // a physics step has run: the greeting, and the key thrown
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_FALSE(FrameShown());
  EXPECT_TRUE(log.Contains(MCtrl::yWhite("!!! - Throw() ")));
  EXPECT_TRUE(
      log.Contains(MCtrl::yYellow(" playerChSet.enterInstanceId & Throw" + std::to_string(Id(bunny)))));
  // The greeting bubble with the key's picture; the thanks replace it once the key touches the bunny.
  Frames(3);
  EXPECT_TRUE(log.Contains(MCtrl::yYellow(" ----> open KEY !")));
  CharacterSettings* b = Settings("Bunny");
  // Unlocking leaves two marks: isLocked goes false, and isWasLocked stays true to tell this
  // friend from one that never had a lock. The reference to the key is dropped as well, since the
  // key is about to be destroyed.
  EXPECT_FALSE(b->isLocked);
  EXPECT_TRUE(b->isWasLocked);
  EXPECT_EQ(b->key.Get(), nullptr);
  EXPECT_EQ(bunny->gameObject()->Layer(), bunny->ignoreLayer);
  EXPECT_EQ(bubble->ShownText(), Shown(b->thanksText));
  EXPECT_TRUE(bubble->HidePending());
  EXPECT_EQ(Played("Audio/Sfx/thanks_bunny"), 1);
  EXPECT_EQ(bunny->GetComponent<Sprite>()->spriteName, "bunny_happy_0");
  EXPECT_TRUE(log.Contains(MCtrl::yGreen("UnLockKey() ShowBubble and hide throw 1.5 sec")));

  // The thanks stay for 1.5 s and the key for 0.2 s. After 0.3 s the key is gone and the bubble
  // still there; after 1.6 s in total the bubble has closed too.
  Seconds(0.3f);
  EXPECT_EQ(carrotObject.Get(), nullptr);  // used up: destroyed after 0.2 s
  EXPECT_TRUE(bubble->IsShown());
  Seconds(1.3f);
  EXPECT_FALSE(bubble->IsShown());
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

// A key that meets its friend while still in the slot (the bunny comes to where the slot is drawn) is
// used up there: the slot, the carried friend and the slot's frame are empty afterwards.
TEST_F(Meeting, AKeyUsedWhileStillInTheSlotLeavesTheSlotEmpty) {
  FriendsCharacterController* carrot = Friend("Carrot");
  carrot->PickUpToInventory();
  Frames(1);
  ASSERT_EQ(Carried(), carrot->transform());
  ASSERT_TRUE(FrameShown());
  Friend("Bunny")->transform()->SetPosition(carrot->transform()->Position());
  Frames(3);
  EXPECT_FALSE(Settings("Bunny")->isLocked);
  EXPECT_EQ(Carried(), nullptr);
  EXPECT_EQ(Inventory::currentObjScrt.Get(), nullptr);
  EXPECT_FALSE(FrameShown());
}

// Nothing is carried here, so the friend stays locked: the greeting shows the picture of the key
// it wants, and its layer is backgroundLayer, where the unlocked bunny had ignoreLayer.
TEST_F(Meeting, ALockedFriendGreetsWithItsKeysPictureAndStopsThePlayer) {
  FriendsCharacterController* bunny = Friend("Bunny");
  PlaceAt(28.7f);
  EXPECT_TRUE(bubble->IsShown());
  ASSERT_NE(bubble->KeyPicture(), nullptr);
  EXPECT_EQ(bubble->KeyPicture()->gameObject()->name, "Carrot");
  EXPECT_EQ(bubble->ShownText(), Shown(Settings("Bunny")->Text) + kNbsp5);
  EXPECT_EQ(bunny->Velocity().x, 0);
  EXPECT_EQ(bunny->gameObject()->Layer(), bunny->backgroundLayer);
  EXPECT_EQ(bubble->transform()->Position().x, 28.7f);  // over the player, not the friend
}

TEST_F(Meeting, TheWrongKeyIsNotHandedOver) {
  FriendsCharacterController* mitten = Friend("Mitten");
  mitten->PickUpToInventory();
  // The bunny compares the carried object with its own key. A mitten stays in the slot, and the
  // bubble goes on asking for the carrot.
  PlaceAt(28.7f);
  EXPECT_EQ(Carried(), mitten->transform());
  EXPECT_TRUE(Settings("Bunny")->isLocked);
  ASSERT_NE(bubble->KeyPicture(), nullptr);
  EXPECT_EQ(bubble->KeyPicture()->gameObject()->name, "Carrot");
  EXPECT_FALSE(log.Contains(MCtrl::yWhite("!!! - Throw() ")));
}

TEST_F(Meeting, TakingASecondKeyThrowsTheFirstFromThePlayerInTheFacingDirection) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right);
    FriendsCharacterController* carrot = Friend("Carrot");
    FriendsCharacterController* mitten = Friend("Mitten");
    player->transform()->SetPosition({-5, 0, -1});
    FaceRight(right);
    carrot->PickUpToInventory();
    Frames(1);
    // No frame runs between this call and the checks, so they see the throw just as it starts: the
    // carrot sits at the player's position under the friends' root and has not moved yet.
    mitten->PickUpToInventory();
    EXPECT_EQ(Carried(), mitten->transform());
    EXPECT_EQ(Inventory::currentObjScrt.Get(), mitten);
    EXPECT_EQ(carrot->transform()->Parent(), MCtrl::FriendsTrf.Get());
    const Vector3 from = player->transform()->LocalPosition();
    EXPECT_EQ(carrot->transform()->LocalPosition(), Vector3(from.x, from.y, -0.25f));
    // The sign follows the facing: 3 to the right, -3 to the left.
    EXPECT_EQ(carrot->ThrowVelocity(), right ? 3.0f : -3.0f);
    EXPECT_TRUE(carrot->WasThrow());
    EXPECT_FALSE(carrot->Pause());
    EXPECT_EQ(carrot->gameObject()->Layer(), carrot->ignoreLayer);
    // Empties the slot and lets the throw play out, so that the second round starts without a
    // carried friend.
    mitten->Throw(3);
    Frames(30);
  }
}

TEST_F(Meeting, AThrownKeyTouchingThePlayerPlaysItsSoundAndOpensNoBubble) {
  FriendsCharacterController* carrot = Friend("Carrot");
  player->transform()->SetPosition({-5, 0, -1});
  carrot->PickUpToInventory();
  Frames(2);
  // Read after the pick-up, so that a sound made by taking the key is not mistaken for the one
  // made by the throw.
  const int selects = Played("Audio/Sfx/select");
  carrot->Throw(3);
  Frames(3);
  EXPECT_EQ(Played("Audio/Sfx/select"), selects + 1);
  EXPECT_FALSE(bubble->IsShown());
  // A thrown key starts at the player and touches it at once. That contact must not count as a
  // meeting, or each throw would open the key's own greeting.
  EXPECT_EQ(EnterId(), -1);
}

TEST_F(Meeting, AKeyGreetsWithAYesButtonThatTakesItAndPaysItsRewardsOnce) {
  PlaceAt(40);
  EXPECT_TRUE(bubble->IsShown());
  EXPECT_TRUE(bubble->ButtonShown());
  EXPECT_EQ(HealthHandler::points, 103);
  EXPECT_EQ(ScoreHandler::points, 7);
  EXPECT_EQ(Played("Audio/Sfx/select"), 1);
  EXPECT_EQ(MCtrl::EnteredKey.Get(), Friend("Carrot")->gameObject());
  // A click on the yes-button: the touch checks that the joystick makes for the pointer.
  GameObject* button = world.Find("BubbleText/YesNoBtns/btnPic");
  ASSERT_NE(button, nullptr);
  // Its touch area is at least an eighth of the screen's short side, as every button's.
  const Aabb area = button->GetComponent<BoxCollider>()->Bounds();
  const float side = 0.125f * std::min(MCtrl::ScreenWidth, MCtrl::ScreenHeight);
  EXPECT_GE(area.max.x - area.min.x + 1e-4f, side);
  EXPECT_GE(area.max.y - area.min.y + 1e-4f, side);
  const Vector3 at = area.Center();
  BtnHelper::TouchBeginAll(at, 0);
  BtnHelper::TouchEndAll(at, 0);
  EXPECT_EQ(Carried(), Friend("Carrot")->transform());
  EXPECT_FALSE(bubble->IsShown());
  PlaceAt(0);
  PlaceAt(-5);
  Friend("Carrot")->Throw(3);
  Seconds(1);
  PlaceAt(Friend("Carrot")->transform()->Position().x);
  EXPECT_EQ(HealthHandler::points, 103);  // paid once
  EXPECT_EQ(ScoreHandler::points, 7);
  // Landed and at rest, it greets again as a key, with its button, and pays nothing more.
  PlaceAt(-20);
  Seconds(3);
  ASSERT_FALSE(Friend("Carrot")->WasThrow());
  PlaceAt(Friend("Carrot")->transform()->Position().x);
  EXPECT_TRUE(bubble->IsShown());
  EXPECT_TRUE(bubble->ButtonShown());
  EXPECT_EQ(HealthHandler::points, 103);
  EXPECT_EQ(ScoreHandler::points, 7);
}

TEST_F(Meeting, ContactDamageEveryTwoSecondsOfRealTimeButNotWhilePaused) {
  Seconds(2.1f);  // the first contact stay after 2 s since start-up hurts at once
  PlaceAt(60);
  EXPECT_EQ(HealthHandler::points, 95);
  // PlaceAt has already run up to 3 frames since the hit, so this reaches about 1.95 s at most,
  // still under the 2 s. The next 0.3 s passes it, and health goes from 95 to 90.
  Seconds(1.9f);
  EXPECT_EQ(HealthHandler::points, 95);
  Seconds(0.3f);
  EXPECT_EQ(HealthHandler::points, 90);
  EXPECT_EQ(Played("Audio/Sfx/ouch"), 2);
  MCtrl::SetGamePause(true);
  // Paused contacts do not hurt, but real time runs on. The 2 s are long over when the game
  // resumes, so the next hit falls within 3 frames.
  Seconds(5);
  EXPECT_EQ(HealthHandler::points, 90);
  MCtrl::SetGamePause(false);
  Frames(3);
  EXPECT_EQ(HealthHandler::points, 85);
}

TEST_F(Meeting, AFriendWithoutTextSwitchesTheMusicAndHurtsButNeverTalks) {
  Seconds(2.1f);
  PlaceAt(70);
  EXPECT_FALSE(bubble->IsShown());
  EXPECT_EQ(EnterId(), -1);
  EXPECT_EQ(HealthHandler::points, 95);
  // The last Play record of the clip decides: it has to loop and have a volume of 0.5, so a later
  // start with other settings would fail the test.
  bool music = false;
  for (const auto& r : Audio::PlayLog())
    if (r.clip == "Audio/Music/friend_1" && r.kind == Audio::PlayRecord::Kind::Play)
      music = r.loop && std::abs(r.volume - 0.5f) < 1e-4f;
  EXPECT_TRUE(music);
}

TEST_F(Meeting, APickUpPaysTenPointsWithTheBonusSoundAndLeavesPlay) {
  FriendsCharacterController* gift = Friend("Gift");
  PlaceAt(80);
  EXPECT_EQ(ScoreHandler::points, 10);
  EXPECT_EQ(HealthHandler::points, 100);
  EXPECT_EQ(Played("Audio/Sfx/bonus"), 1);
  EXPECT_FALSE(gift->GetComponent<BoxCollider>()->Enabled());
  EXPECT_TRUE(gift->Pause());
  EXPECT_EQ(gift->transform()->Parent(), MCtrl::f_camera->transform());
  EXPECT_FALSE(bubble->IsShown());
  // Leaving and returning shows that the pick-up pays once: its collider is off and it now hangs
  // from the camera.
  PlaceAt(0);
  PlaceAt(80);
  EXPECT_EQ(ScoreHandler::points, 10);
}

TEST_F(Meeting, InDebugModeTouchingALockedFriendThrowsItsOwnKey) {
  MCtrl::followCamera->isDebugMode = true;
  FaceRight(true);
  // The player carries nothing, so the key that opens the lock can only be the bunny's own. The 3
  // frames after PlaceAt give it time to arrive.
  PlaceAt(28.7f);
  Frames(3);
  EXPECT_FALSE(Settings("Bunny")->isLocked);
  EXPECT_TRUE(Settings("Bunny")->isWasLocked);
}

TEST_F(Meeting, APlayerColliderWithoutAParentIsIgnored) {
  GameObject* stray = world.CreateObject("Stray");
  stray->tag = "Player";
  // At x = 10 the box is within reach of the penguin, which the real player touches from both 9
  // and 11. What makes the contact ignored is the missing parent, not the distance.
  stray->transform()->SetPosition({10, 1, -1});
  auto* box = stray->AddComponent<BoxCollider>();
  box->isTrigger = true;
  Frames(3);
  EXPECT_FALSE(bubble->IsShown());
  EXPECT_EQ(EnterId(), -1);
}

TEST_F(Meeting, WithoutPlayerSettingsTheContactIsIgnoredWithAWarning) {
  MCtrl::playerChSet = nullptr;
  PlaceAt(9);
  EXPECT_FALSE(bubble->IsShown());
  // Exactly one: the warning comes once for the contact, not on each frame it lasts.
  EXPECT_EQ(log.Count("! No CharacterSettings !!!"), 1u);
}

TEST_F(Meeting, FriendsDestroyedWhileCarriedOrTalkingLeaveNothingBehind) {
  PlaceAt(28.7f);  // the bunny's bubble, with the carrot's picture
  ASSERT_TRUE(bubble->IsShown());
  Destroy(Friend("Bunny")->gameObject());
  Destroy(world.FindPath("Friends/Carrot"));
  Frames(3);
  bubble->UpdatePosition();
  PlaceAt(0);
  FriendsCharacterController* mitten = Friend("Mitten");
  mitten->PickUpToInventory();
  Destroy(mitten->gameObject());
  Frames(2);
  EXPECT_EQ(Carried(), nullptr);
  FriendsCharacterController* gift = Friend("Penguin");
  Settings("Penguin")->isKey = true;
  gift->PickUpToInventory();  // the slot's earlier friend is gone: nothing to throw out
  EXPECT_EQ(Carried(), gift->transform());
}

TEST_F(Meeting, AThrowWhilePausedWaitsForTheGameToGoOn) {
  FriendsCharacterController* carrot = Friend("Carrot");
  player->transform()->SetPosition({-5, 0, -1});
  carrot->PickUpToInventory();
  Frames(2);
  MCtrl::SetGamePause(true);
  carrot->Throw(3);
  // Read after Throw, so that a move made by the throw itself is left out. The comparison is
  // exact: a single frame of flight during the pause would fail it.
  const Vector3 at = carrot->transform()->Position();
  Frames(30);
  EXPECT_EQ(carrot->transform()->Position(), at);
  MCtrl::SetGamePause(false);
  Frames(30);
  EXPECT_NE(carrot->transform()->Position().x, at.x);
}

}  // namespace
}  // namespace vel
