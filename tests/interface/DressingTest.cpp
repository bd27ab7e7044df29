/*
 * Checks the dressing room, the cat selection panel and the options panel inside a running UI
 * world. Each test builds just the objects its script needs, sets the static game state the script
 * reads, runs frames or sends pointer, key and event input, then looks at the resulting objects.
 * The scripts share that state through GameData, Data and Scripts, so the fixtures set what they
 * depend on before the first frame. Sounds play on a loopback device, which lets a test look for
 * them by clip name.
 */
#include "platform/ui/UIFixture.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "audio/GlobalAudio.h"
#include "cat/MouseScript.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "interface/CatSelectPanelScript.h"
#include "interface/DressingRoomScript.h"
#include "interface/InterfaceScript.h"
#include "interface/OptionsPanel.h"
#include "platform/animation/BoneMeshRenderer.h"
#include "platform/animation/MaterialFile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UILabel.h"

using namespace tabbyvale;

using namespace tv;

namespace {

// Creates every missing object along a slash-separated path and returns the last one.
GameObject* MakePath(const std::string& aPath) {
    // Only the first part is looked up in the whole world; the later ones are looked up below the
    // object found before. Paths with a common beginning therefore share their objects, as the
    // collar and hat anchors share the neck. The path needs at least one part, since the last
    // object found is dereferenced at the end.
    std::stringstream tParts(aPath);
    std::string tName;
    Transform* tParent = nullptr;
    while (std::getline(tParts, tName, '/')) {
        Transform* tFound = tParent ? tParent->Find(tName) : nullptr;
        if (!tFound && !tParent) {
            if (GameObject* const tRoot = GameObject::Find(tName)) tFound = tRoot->transform();
        }
        if (!tFound) {
            GameObject* const tObject = GameObject::Create(tName);
            if (tParent) tObject->transform()->SetParent(tParent, false);
            tFound = tObject->transform();
        }
        tParent = tFound;
    }
    return tParent->gameObject();
}

// The collar hangs directly on this bone, the hat two bones further up.
constexpr const char* kNeck =
    "Cat_Prefab/CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1";

// A file that cannot be opened gives an empty text.
std::string ConfigText(const char* aName) {
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The audio manager with its sounds on the loopback device, so that sounds can be checked by name.
GlobalAudio* StartAudio() {
    // Without a device there is nothing to play on; the null tells the calling SetUp to stop the
    // test.
    if (!AudioDevice::Get().Open({.forceLoopback = true, .outputWav = {}})) return nullptr;
    Data::Init(ConfigText("GlobalsData.txt"), ConfigText("SharedData.txt"));
    // Both flags are static and may have been changed by an earlier test, so they are set here
    // instead of being taken for granted.
    Data::sfx = true;
    Data::muteAllSound = false;
    GameObject* const host = GameObject::Create("GameAudio");
    host->AddComponent<AudioListener>();
    GlobalAudio* const audio = host->AddComponent<GlobalAudio>();
    Scripts::audioManager = audio;
    return audio;
}

// Sound effects now playing whose clip is named after the sound.
int Playing(const GlobalAudio& anAudio, const std::string& aSound) {
    // Each source adds 1 or 0; one that is null or has no clip adds 0. The name may stand anywhere
    // in the clip's name, so "Tap3" would also count a clip called "Tap31".
    int count = 0;
    for (const Ref<AudioSource>& source : anAudio.sfxSources()) {
        count += source && source->clip && source->clip->name().find(aSound) != std::string::npos;
    }
    return count;
}

}  // namespace

// The dressing room on a cat made only of its anchors and mesh, with the real clothing templates.
class Dressing : public UIFixture {
protected:
    // The templates name these classes; a test program links only what it refers to.
    static void SetUpTestSuite() {
        (void)BoxCollider::StaticClass();
        (void)MeshRenderer::StaticClass();
        (void)BoneMeshRenderer::StaticClass();
        MaterialFile::Register();
    }

    // Builds the cat from the outside in: anchors and mesh first, then the room component, then
    // the game state, and FindClothes last, when all of these are in place.
    void SetUp() override {
        UIFixture::SetUp();
        // The game component holds the started flag the room reads.
        GameObject::Create("Game")->AddComponent<GameScript>();
        Resources::Install();
        audio = StartAudio();
        ASSERT_NE(audio, nullptr);
        for (const char* tLeg : {"CatFrontLLegPlatform", "CatFrontRLegPlatform",
                                 "CatRearLLegPlatform", "CatRearRLegPlatform"}) {
            // The four legs share the Cat_Prefab and CatRoot objects that the first call creates.
            MakePath(std::string("Cat_Prefab/CatRoot/") + tLeg + "/Shoe");
        }
        collar = MakePath(std::string(kNeck) + "/Collar");
        hat = MakePath(std::string(kNeck) + "/CatNeck2/CatScull/Hat");
        tshirt = MakePath("Cat_Prefab/CatRoot/CatPelvis/Tshirt");
        cat = GameObject::Find("Cat_Prefab");
        mesh = MakePath("Cat_Prefab/CatMesh")->AddComponent<MeshRenderer>();
        material = std::make_unique<Material>(Shader::Find("Standard"));
        mesh->SetSharedMaterial(material.get());

        // The platform path is made before the room is looked up, because the result of Find is
        // used at once and the object at OBJECT_PATH must exist by then.
        platform = MakePath(DressingRoomScript::PLATFORM_PATH);
        room =
            GameObject::Find(DressingRoomScript::OBJECT_PATH)->AddComponent<DressingRoomScript>();
        // Shirt numbers start at 1 and the list at 0, so Tshirt3 uses textures[2]. The fixture
        // owns the textures and the room only refers to them; growing the vector moves the owning
        // pointers but not the textures.
        for (int i = 0; i < 8; ++i) {
            textures.push_back(std::make_unique<Texture2D>(2, 2));
            room->textureTshirts.emplace_back(textures.back().get());
        }
        // Starts without any recorded clothes, so Recorded returns an empty string until a test
        // puts something on.
        GameData::currentCatSpecific = DicEntry::NewDict();
        GameData::currentCat = DicEntry::NewDict();
        GameData::currentCat->Set("Level", DicEntry::New(3.0f));
        // Any room but the dressing room will do here; the tests that drag or press keys switch
        // over themselves.
        GameData::currentRoom = Room::Kitchen;
        Frames(1);
        room->FindClothes();
    }

    // Each SetUp opens the device anew, so it is closed again once the base class has finished its
    // own tear-down.
    void TearDown() override {
        UIFixture::TearDown();
        AudioDevice::Get().Close();
    }

    // Looks for the key first, so that a kind never put on reads as empty and can be compared like
    // any other.
    std::string Recorded(const char* aKey) const {
        return GameData::currentCatSpecific->ContainsKey(aKey)
                   ? GameData::currentCatSpecific->At(aKey)->s()
                   : "";
    }

    // Plays a key combination over two frames. The held keys go down in the first one, so in the
    // second they are already down and only aPressed is new, as when someone holds two keys and
    // taps a third. ReleaseAll keeps the keys from leaking into the next call.
    static void Keys(std::initializer_list<KeyCode> aHeld, KeyCode aPressed) {
        InputState& tInput = Input::state();
        tInput.BeginFrame();
        for (const KeyCode tKey : aHeld) tInput.Apply(InputEvent::KeyDown(tKey));
        World::Get().StepFrame();
        tInput.BeginFrame();
        tInput.Apply(InputEvent::KeyDown(aPressed));
        World::Get().StepFrame();
        tInput.ReleaseAll();
    }

    // The object and component pointers belong to the world. The material and the textures belong
    // to the fixture and must last as long as the mesh and the room refer to them.
    GameObject* cat = nullptr;
    GameObject* hat = nullptr;
    GameObject* collar = nullptr;
    GameObject* tshirt = nullptr;
    GameObject* platform = nullptr;
    MeshRenderer* mesh = nullptr;
    std::unique_ptr<Material> material;
    std::vector<std::unique_ptr<Texture2D>> textures;
    DressingRoomScript* room = nullptr;
    GlobalAudio* audio = nullptr;
};

TEST_F(Dressing, OneHatAtATimeAndResetLeavesNothingWorn) {
    room->CreateObject("Hat2Button");
    Frames(1);
    // The same hat is put on again while it is worn. Whether the script swaps it or keeps it, one
    // child must be left after the next frame.
    room->CreateObject("Hat2Button");
    room->CreateObject("Collar5Button");
    Frames(1);
    ASSERT_EQ(hat->transform()->childCount(), 1);
    EXPECT_EQ(hat->transform()->GetChild(0)->gameObject()->name(), "Hat2");
    EXPECT_EQ(collar->transform()->GetChild(0)->gameObject()->name(), "Collar5");
    EXPECT_EQ(Recorded("Hat"), "Hat2Button");
    EXPECT_EQ(Recorded("Collar"), "Collar5Button");

    room->ResetAllClothes();
    Frames(1);
    // The anchors lose their clothes while the recorded names stay, so the record is not a list of
    // what is worn at the moment.
    EXPECT_EQ(hat->transform()->childCount(), 0);
    EXPECT_EQ(collar->transform()->childCount(), 0);
    EXPECT_EQ(Recorded("Hat"), "Hat2Button") << "a reset records nothing new";
    // Nothing is worn any more, so a reset again must not destroy the anchors.
    room->ResetAllClothes();
    Frames(1);
    EXPECT_NE(GameObject::Find(std::string(kNeck) + "/CatNeck2/CatScull/Hat"), nullptr);
}

TEST_F(Dressing, TshirtSetsItsTextureAndNumbersWithoutOneAreIgnored) {
    room->CreateObject("Tshirt3Button");
    Frames(1);
    EXPECT_EQ(mesh->material()->GetTexture("_Texture2"), textures[2].get());
    EXPECT_EQ(Recorded("Tshirt"), "Tshirt3Button");
    // A shirt is more than a texture: an object is also hung on its anchor.
    EXPECT_EQ(tshirt->transform()->childCount(), 1);

    // With three textures left, shirt 8 would need index 7, past the end of the list. The call
    // must neither throw nor replace the texture of shirt 3.
    room->textureTshirts.resize(3);
    EXPECT_NO_THROW(room->CreateObject("Tshirt8Button"));
    EXPECT_EQ(mesh->material()->GetTexture("_Texture2"), textures[2].get());
    // Number 0 lies before the first shirt and would lead to index -1.
    EXPECT_NO_THROW(room->SetOutfitTextureCat(0));
}

TEST_F(Dressing, MissingTemplateIsSkippedAndOthersStayOn) {
    room->CreateObject("Hat1Button");
    Frames(1);
    // Hat9 has no template. The worn Hat1 must survive the attempt, so it may not be taken off
    // before the new hat is known to exist.
    EXPECT_NO_THROW(room->CreateObject("Hat9Button"));
    // Scarf is a kind for which this cat has no anchor at all.
    EXPECT_NO_THROW(room->CreateObject("Scarf1Button"));
    Frames(1);
    ASSERT_EQ(hat->transform()->childCount(), 1);
    EXPECT_EQ(hat->transform()->GetChild(0)->gameObject()->name(), "Hat1");
}

TEST_F(Dressing, DraggingOnThePlatformTurnsItHalfADegreePerPixel) {
    cat->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    GameScript::SetStarted(true);
    GameData::currentRoom = Room::DressingRoom;
    room->catRotationDone = true;
    Frames(1);
    // Set again so that the press finds the flag true, whatever the frame before it did.
    room->catRotationDone = true;
    Frame(-100.0f, 0.0f, Pointer::Press);
    EXPECT_EQ(Playing(*audio, "Tap3"), 1) << "a press in the dressing room taps";
    // The turn is started by an event. Without a receiver the Emit below would reach nobody, and
    // the rotation check would fail without showing why.
    ASSERT_TRUE(GameEvents::catTurning.HasReceivers());
    GameEvents::catTurning.Emit(true);
    Frame(0.0f, 0.0f);
    // The pitch of 270 locks the Euler read-back, so compare whole rotations.
    GameObject* const expected = GameObject::Create("Expected");
    // The pointer goes from -100 to 0, which is 100 pixels and at half a degree each 50 degrees.
    // They are taken off the 30 that the cat's yaw was set to, leaving -20 about z.
    expected->transform()->SetEulerAngles({270.0f, 182.5f, 30.0f - 50.0f});
    // A quaternion and its negative describe the same rotation, so equal rotations give a dot
    // product of 1 or -1; the absolute value accepts both.
    EXPECT_NEAR(
        std::abs(glm::dot(platform->transform()->rotation(), expected->transform()->rotation())),
        1.0f, 1e-5f);
    EXPECT_EQ(cat->transform()->parent(), nullptr) << "the cat is let go after each turn";
    Frame(0.0f, 0.0f, Pointer::Release);
    EXPECT_FALSE(room->turningCat);
}

TEST_F(Dressing, PressesOutsideTheRoomOrWhilePausedDoNothing) {
    struct Case {
        const char* what;
        bool started;
        Room roomName;
    };
    // Each case breaks one of the two conditions and keeps the other: the game runs but in the
    // wrong room, or the room is right but the game is paused.
    const Case cases[] = {{"kitchen", true, Room::Kitchen}, {"paused", false, Room::DressingRoom}};
    for (const Case& c : cases) {
        GameScript::SetStarted(c.started);
        GameData::currentRoom = c.roomName;
        platform->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
        // Set by hand so that the drag has a turn it could continue. It must still be true after
        // the release, which shows that the release is ignored as well.
        room->turningCat = true;
        Frame(-100.0f, 0.0f, Pointer::Press);
        EXPECT_EQ(Playing(*audio, "Tap3"), 0) << c.what;
        // The pointer travels 200 pixels from the press, which would turn the platform by 100
        // degrees if the drag were accepted.
        Frame(100.0f, 0.0f);
        Frame(100.0f, 0.0f, Pointer::Release);
        EXPECT_NEAR(platform->transform()->eulerAngles().z, 0.0f, 0.01f) << c.what;
        EXPECT_TRUE(room->turningCat) << c.what;
    }
}

// The cat's finished turn sets it upright and lets it be turned on the table; a reset cat may
// not be turned until it has turned again.
TEST_F(Dressing, TheCatsTurnAndResetReachTheRoom) {
    // Starts with both a pitch and a yaw, to tell them apart: the pitch of 20 must go to 0 while
    // the yaw of 30 stays.
    cat->transform()->SetEulerAngles({20.0f, 30.0f, 0.0f});
    room->catRotationDone = false;
    GameEvents::catTurnEnded.Emit();
    EXPECT_TRUE(room->catRotationDone);
    EXPECT_NEAR(cat->transform()->eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(cat->transform()->eulerAngles().y, 30.0f, 1e-3f);

    GameEvents::catReset.Emit();
    EXPECT_FALSE(room->catRotationDone);
}

TEST_F(Dressing, LevelShortcutsStayWithinOneToFive) {
    GameScript::SetStarted(true);
    GameData::currentRoom = Room::DressingRoom;
    // The preconditions for the shortcuts are set up front: a started game, the dressing room and
    // a cat that has finished its turn.
    room->catRotationDone = true;
    struct Case {
        float before;
        bool up;
        float after;
    };
    // One step up and one down from 3, then a step at each end: 5 stays 5 and 1 stays 1.
    const Case cases[] = {{3, true, 4}, {5, true, 5}, {3, false, 2}, {1, false, 1}};
    for (const Case& c : cases) {
        // With an argument f writes the number, without one it reads it back. Each case sets its
        // own level, so none depends on the result of the one before.
        GameData::currentCat->At("Level")->f(c.before);
        if (c.up) {
            // B and A held with C tapped raises the level; 2 and 3 held with 1 tapped lowers it.
            Keys({KeyCode::B, KeyCode::A}, KeyCode::C);
        } else {
            Keys({KeyCode::Alpha2, KeyCode::Alpha3}, KeyCode::Alpha1);
        }
        EXPECT_FLOAT_EQ(GameData::currentCat->At("Level")->f(), c.after)
            << c.before << (c.up ? " up" : " down");
    }
}

using CatSelect = UIFixture;

// Cat 1 has a record with no plays, cat 2 one with three, and the other four have none at all. The
// panel has to get through all six, hiding the star for zero plays and writing the count on the
// other.
TEST_F(CatSelect, StarsForPlayedCatsCounterAndCollectButton) {
    GameData::cat1 = DicEntry::NewDict();
    GameData::cat1->Set("Plays", DicEntry::New(0.0f));
    GameData::cat2 = DicEntry::NewDict();
    GameData::cat2->Set("Plays", DicEntry::New(3.0f));
    // Goes over the addresses, because the static members themselves are to be set to null and not
    // copies of them.
    for (DicDict* d : {&GameData::cat3, &GameData::cat4, &GameData::cat5, &GameData::cat6})
        *d = nullptr;
    GameData::freeKittyTreat = true;
    GameData::AmountOfCookies = 7;

    GameObject* const panelObject = Child(cameraObject, "CatSelectPanel");
    // The panel stays inactive until its buttons, labels and collect button are in place, so that
    // its first active frame finds them.
    panelObject->SetActive(false);
    auto* const panel = panelObject->AddComponent<CatSelectPanelScript>();
    std::vector<UILabel*> stars;
    for (int i = 0; i < CatSelectPanelScript::CAT_COUNT; ++i) {
        GameObject* const button =
            Child(panelObject, "Cat" + std::to_string(i + 1) + "SelectButton");
        stars.push_back(Child(Child(button, "Star"), "Label")->AddComponent<UILabel>());
        panel->catSelectButtons[i] = button;
    }
    UILabel* const counter =
        Child(Child(panelObject, "CookieImage"), "Label")->AddComponent<UILabel>();
    GameObject* const collect = Child(panelObject, "CookieCollectButton");
    panel->cookieCollectButton = collect;

    panelObject->SetActive(true);
    Frames(1);
    // The list holds the labels, so the Star object that is shown or hidden is the parent.
    EXPECT_FALSE(stars[0]->gameObject()->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(stars[1]->gameObject()->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(stars[1]->text, "3");
    EXPECT_EQ(counter->text, "7");
    EXPECT_TRUE(collect->activeSelf());

    GameData::AmountOfCookies = 12;
    GameData::freeKittyTreat = false;
    Frames(1);
    // The counter follows the amount while the panel is open, from 7 to 12 within one frame.
    EXPECT_EQ(counter->text, "12");
    EXPECT_FALSE(collect->activeSelf());
    GameData::freeKittyTreat = true;
    Frames(1);
    EXPECT_FALSE(collect->activeSelf()) << "the button comes back only with the scene";
}

// Puts an options panel beside an in-game panel whose active flag decides between the menu and the
// game layout. Audio is started too, because one test mutes through the audio manager's key.
class Options : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The screens component stays inactive, so only its panel reference matters here.
        GameObject* const screens = GameObject::Create("Screens");
        screens->SetActive(false);
        screensScript = screens->AddComponent<InterfaceScript>();
        inGame = Child(cameraObject, "InterfacePanel");
        screensScript->interfacePanel = inGame;
        Scripts::interfaceScript = screensScript;

        GameObject* const panelObject = Child(cameraObject, "OptionsPanel");
        panelObject->SetActive(false);
        options = panelObject->AddComponent<OptionsPanel>();
        options->audioToggleButton = Icon(panelObject, "AudioToggleButton", audioIcon);
        options->qualityToggleButton = Icon(panelObject, "QualityButton", qualityIcon);
        GameObject* const pause = Child(panelObject, "PauseButton");
        // This is the first slot; the expected positions of the other buttons are counted from
        // here.
        pause->transform()->SetLocalPosition({-40, -40, 0});
        options->pauseButton = pause;
        panelObject->SetActive(true);
        ASSERT_NE(StartAudio(), nullptr);
    }
    // The mute flag is static and a test may end with it set.
    void TearDown() override {
        Data::muteAllSound = false;
        UIFixture::TearDown();
        AudioDevice::Get().Close();
    }
    // Returns the button and hands its icon back through the reference, so a single call fills
    // both the panel's field and the fixture's.
    GameObject* Icon(GameObject* parent, const std::string& name, UISprite*& icon) const {
        GameObject* const button = Child(parent, name);
        icon = Child(button, "Icon")->AddComponent<UISprite>();
        return button;
    }

    InterfaceScript* screensScript = nullptr;
    GameObject* inGame = nullptr;
    OptionsPanel* options = nullptr;
    UISprite* audioIcon = nullptr;
    UISprite* qualityIcon = nullptr;
};

// The slots lie 50 units apart, starting at x = -40 and going left. In the menu the pause button
// is hidden, so audio takes -40 and quality -90. In the game pause holds -40 and the others move
// one slot on, to -90 and -140.
TEST_F(Options, SlotsInMenuAndInGame) {
    inGame->SetActive(false);
    Frames(1);
    EXPECT_FALSE(options->pauseButton->activeSelf());
    EXPECT_EQ(options->audioToggleButton->transform()->localPosition(), Vector3(-40, -40, 0));
    EXPECT_EQ(options->qualityToggleButton->transform()->localPosition(), Vector3(-90, -40, 0));

    inGame->SetActive(true);
    Frames(1);
    EXPECT_TRUE(options->pauseButton->activeSelf());
    EXPECT_EQ(options->audioToggleButton->transform()->localPosition(), Vector3(-90, -40, 0));
    EXPECT_EQ(options->qualityToggleButton->transform()->localPosition(), Vector3(-140, -40, 0));
    EXPECT_EQ(options->pauseButton->transform()->localPosition(), Vector3(-40, -40, 0));
}

TEST_F(Options, IconsFollowTheSettings) {
    struct Case {
        bool mute;
        bool high;
        const char* sound;
        const char* detail;
    };
    // Both settings change in each case, so the two cases together show both icons in both states.
    const Case cases[] = {{false, true, "AudioToggleOnIcon", "QualityHighIcon"},
                          {true, false, "AudioToggleOffIcon", "QualityLowIcon"}};
    for (const Case& c : cases) {
        // As the toggle button or the audio manager's M key leave them.
        Data::muteAllSound = c.mute;
        Data::highDetails = c.high;
        Frames(1);
        EXPECT_EQ(audioIcon->spriteName, c.sound);
        EXPECT_EQ(qualityIcon->spriteName, c.detail);
    }

    // The audio manager's M key mutes on its release; the icon follows in the next frame.
    Data::muteAllSound = false;
    Frames(1);
    // Two full taps of M: the first mutes and the second brings the sound back, hence Off before
    // On.
    for (const char* expected : {"AudioToggleOffIcon", "AudioToggleOnIcon"}) {
        InputState& input = Input::state();
        input.BeginFrame();
        input.Apply(InputEvent::KeyDown(KeyCode::M));
        World::Get().StepFrame();
        input.BeginFrame();
        input.Apply(InputEvent::KeyUp(KeyCode::M));
        World::Get().StepFrame();
        // One more frame, because the panel may already have updated before the audio manager saw
        // the release.
        Frames(1);
        EXPECT_EQ(audioIcon->spriteName, expected);
    }
}
