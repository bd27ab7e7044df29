#include "cat/CatBehaviourFixture.h"
#include "cat/MouseScript.h"
#include "platform/render/Renderer.h"

using namespace tabbyvale;

namespace {

// Petting in front of the camera: a backdrop behind the cat stands for the room, so that the
// pointer always has something under it, as in the living room.
class CatPettingTest : public CatBehaviourFixture {
protected:
    static constexpr float kCentreX = 640.0f;
    static constexpr float kCentreY = 360.0f;

    void SetUp() override {
        CatBehaviourFixture::SetUp();
        tv::GameObject* const tBackdrop = tv::GameObject::Create("Backdrop");
        tBackdrop->transform()->SetPosition(tv::Vector3(0.0f, 0.0f, -6.0f));
        tBackdrop->AddComponent<tv::BoxCollider>()->size = tv::Vector3(40.0f, 40.0f, 0.2f);
        // Only the petting's own amounts change the needs here.
        for (const char* tKey : {"Plays", "Happy", "Hungry", "Healthy", "Energy", "XP", "Level"}) {
            PerSecRow()->At(tKey)->f(0.0f);
        }
        GameData::currentCat->At("Happy")->f(0.2f);
        // The pointer component measures the stroke; the test hands the clicks to the cat
        // itself, so the component's own frame is held.
        tv::GameObject::Create("Mouse")->AddComponent<MouseScript>()->SetEnabled(false);
    }

    static DicDict PerSecRow() { return Data::Shared->At("CatActions")->d()->At("PerSec")->d(); }
    static float PetAmount(const char* aKey) {
        return Data::Shared->At("CatActions")->d()->At("Pet")->d()->At(aKey)->f();
    }

    // The pointer goes there and is pressed (held) from the next frame on.
    void Press(float anX = kCentreX, float aY = kCentreY) {
        const long tNext = tv::Time::frameCount() + 1;
        Script(std::to_string(tNext) + " move " + std::to_string(anX) + " " + std::to_string(aY) +
               "\n" + std::to_string(tNext) + " press\n");
    }
    // Pressed at the centre from the next frame on, and moved back and forth by 3 pixels on both
    // axes every frame for the given time: the most a stroke can count each frame.
    void PressAndStroke(float aSeconds = 40.0f) {
        const long tNext = tv::Time::frameCount() + 1;
        std::string tScript;
        for (long i = 0; i < static_cast<long>(aSeconds / FRAME); ++i) {
            const float tOffset = i % 2 == 0 ? 0.0f : 3.0f;
            tScript += std::to_string(tNext + i) + " move " + std::to_string(kCentreX + tOffset) +
                       " " + std::to_string(kCentreY + tOffset) + "\n";
            if (i == 0) tScript += std::to_string(tNext) + " press\n";
        }
        Script(tScript);
    }
    void Release() { Script(std::to_string(tv::Time::frameCount() + 1) + " release\n"); }
    void Point(float anX, float aY) {
        Script(std::to_string(tv::Time::frameCount() + 1) + " move " + std::to_string(anX) + " " +
               std::to_string(aY) + "\n");
    }

    // Straight into the stroking phase, the cat on its spot facing the camera.
    void StartStroking(float aHappyness) {
        catScript->ProcessMouseData("Cat", cat, Position());
        cat->transform()->SetPosition(CatScript::PETTING_SPOT);
        actions->petTimer = 3.2f;
        actions->happyness = aHappyness;
        actions->mousePetCatTimer = 0.0f;
        ClearSounds();
    }

    // Runs the petting to its end; returns the phases passed through, in order.
    std::vector<int> PhasesUntilTheEnd() {
        std::vector<int> tPhases = {static_cast<int>(actions->petTimer)};
        for (int i = 0; i < static_cast<int>(40.0f / FRAME); ++i) {
            Frame();
            const int tPhase = static_cast<int>(actions->petTimer);
            if (tPhase != tPhases.back()) tPhases.push_back(tPhase);
            if (catScript->currentState != CatScript::PET_CAT) break;
        }
        return tPhases;
    }
};

TEST_F(CatPettingTest, StrokingRunsThroughEveryPhaseToThePetAction) {
    PressAndStroke();
    catScript->ProcessMouseData("Cat", cat, Position());

    const std::vector<int> tPhases = PhasesUntilTheEnd();

    EXPECT_EQ(tPhases, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_EQ(Position(), kLivingRoomSpawn) << "back at the spawn point";
    EXPECT_NEAR(GameData::happy, std::min(1.0f, 0.2f + PetAmount("Happy")), 1e-5f);
    EXPECT_GE(actions->happyness, 200.0f);
    for (const char* tSound :
         {"ObjectPickUp", "TapCat1", "Pet1", "Pet2", "Pet3", "Pet4", "CatPurr"}) {
        EXPECT_GE(Started(tSound), 1) << tSound;
    }
    EXPECT_EQ(Started("Bling"), 1) << "one celebration";
}

TEST_F(CatPettingTest, LeftAloneForThreeSecondsTheCatStandsUpAndIsStillPetted) {
    Point(kCentreX, kCentreY);
    StartStroking(0.0f);
    const int tFramesToGiveUp = static_cast<int>(CatActions::SADNESS_SECONDS / FRAME);
    // From 3.5 the phase timer reaches 4 exactly at this frame time; it must not end there.
    actions->petTimer = 3.5f;
    Frames(tFramesToGiveUp - 1);
    EXPECT_GE(actions->petTimer, 3.0f);
    EXPECT_LT(actions->petTimer, 4.0f) << "the phase holds while the cat waits";
    EXPECT_TRUE(anim->IsPlaying("PawsScreenIdle1_Animation"));
    Frame();
    EXPECT_GE(actions->petTimer, 7.0f);

    const std::vector<int> tPhases = PhasesUntilTheEnd();
    EXPECT_EQ(tPhases.back(), 0);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_NEAR(GameData::happy, std::min(1.0f, 0.2f + PetAmount("Happy")), 1e-5f);
    EXPECT_EQ(Started("Pet1") + Started("Pet2") + Started("Pet3") + Started("Pet4"), 0);
}

// The sound of a stroke and what it does to the phase, by how much the cat has been stroked.
TEST_F(CatPettingTest, StrokeSoundsFollowTheHappyness) {
    struct Case {
        float happyness;
        const char* sound;
        float petTimerBefore;
        float petTimerAfter;
    };
    const float tStep = 0.5f * FRAME;
    const Case tCases[] = {
        {40.0f, nullptr, 3.2f, 3.2f + tStep}, {50.0f, nullptr, 3.2f, 3.2f + tStep},
        {60.0f, "Pet1", 3.2f, 3.2f + tStep},  {100.0f, "Pet2", 3.2f, 3.2f + tStep},
        {149.0f, "Pet2", 3.2f, 3.2f + tStep}, {150.0f, nullptr, 3.2f, 3.2f + tStep},
        {160.0f, "Pet3", 3.2f, 3.5f},         {199.0f, "Pet3", 3.9f, 3.5f},
        {200.0f, "Pet4", 3.2f, 3.2f + tStep}, {210.0f, "Pet4", 3.999f, 4.0f},
        {120.0f, "Pet2", 3.999f, 3.5f},
    };
    Press();
    Frame();
    for (const Case& tCase : tCases) {
        StartStroking(tCase.happyness);
        actions->petTimer = tCase.petTimerBefore;
        Frame();
        CollectSounds();
        const std::string tWhat = std::to_string(tCase.happyness);
        EXPECT_NEAR(actions->petTimer, tCase.petTimerAfter, 1e-6f) << tWhat;
        int tStrokes = 0;
        for (const char* tSound : {"Pet1", "Pet2", "Pet3", "Pet4"}) tStrokes += Started(tSound);
        EXPECT_EQ(tStrokes, tCase.sound ? 1 : 0) << tWhat;
        if (tCase.sound) {
            EXPECT_EQ(Started(tCase.sound), 1) << tWhat;
        }
    }
}

TEST_F(CatPettingTest, StrokeSoundsComeAtMostEveryQuarterSecond) {
    Press();
    StartStroking(180.0f);
    Seconds(1.0f);
    EXPECT_EQ(Started("Pet3"), 4);
    EXPECT_EQ(actions->petTimer, 3.5f) << "the phase cannot end yet";
    EXPECT_EQ(Started("CatPurr"), 1);
    Seconds(3.5f);
    EXPECT_EQ(Started("CatPurr"), 2) << "purring every 4.3 s";
}

TEST_F(CatPettingTest, TheHeartsTakeTheFurColourAndFollowThePointer) {
    struct Case {
        const char* cat;
        tv::Color colour;
    };
    const Case tCases[] = {
        {"Cat1", tv::Color::FromBytes(88, 81, 75)},    {"Cat2", tv::Color::FromBytes(204, 90, 40)},
        {"Cat3", tv::Color::FromBytes(238, 199, 165)}, {"Cat4", tv::Color::FromBytes(25, 25, 25)},
        {"Cat5", tv::Color::FromBytes(87, 51, 19)},    {"Cat6", tv::Color::FromBytes(135, 86, 43)},
        {"Cat9", tv::Color::FromBytes(135, 86, 43)},
    };
    ASSERT_NE(actions->pettingFeedback.get(), nullptr);
    ASSERT_NE(actions->pettingFeedbackMouse.get(), nullptr);
    // Off the centre, where the trail's horizontal stretch shows.
    constexpr float kPointerX = kCentreX + 256.0f;
    Press(kPointerX, 700.0f);
    for (const Case& tCase : tCases) {
        GameData::cat = tCase.cat;
        StartStroking(0.0f);
        Frame();
        EXPECT_EQ(actions->pettingFeedback->startColor, tCase.colour) << tCase.cat;
    }
    const tv::Vector3 tHearts = actions->pettingFeedback->transform()->position();
    EXPECT_LE(std::abs(tHearts.x), 0.1f);
    EXPECT_NEAR(tHearts.y, 0.55f, 1e-6f) << "held to the cat's chest";
    EXPECT_NEAR(tHearts.z, -0.02f, 1e-6f);
    EXPECT_TRUE(actions->pettingFeedback->isPlaying());
    const tv::Vector3 tTrail = actions->pettingFeedbackMouse->transform()->position();
    EXPECT_NEAR(tTrail.x, (kPointerX / 1280.0f - 0.5f) * 2.7f, 1e-5f);
    EXPECT_NEAR(tTrail.y, (700.0f / 720.0f - 0.5f) * 2.0f, 1e-5f);
    EXPECT_NEAR(tTrail.z, -0.1f, 1e-6f);
    EXPECT_TRUE(actions->pettingFeedbackMouse->isPlaying());
    EXPECT_TRUE(actions->pettingFeedbackMouse->GetComponent<tv::Renderer>()->enabled());

    Release();
    Frame();
    EXPECT_FALSE(actions->pettingFeedbackMouse->GetComponent<tv::Renderer>()->enabled());
    EXPECT_FALSE(actions->pettingFeedbackMouse->transform()
                     ->Find("Trail")
                     ->GetComponent<tv::Renderer>()
                     ->enabled());
    EXPECT_FALSE(actions->pettingFeedback->isPlaying());
    EXPECT_FALSE(Playing("CatPurr"));
}

TEST_F(CatPettingTest, PettingWorksWithoutItsEffects) {
    actions->pettingFeedback = nullptr;
    actions->pettingFeedbackMouse = nullptr;
    PressAndStroke();
    catScript->ProcessMouseData("Cat", cat, Position());
    EXPECT_EQ(PhasesUntilTheEnd().back(), 0);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_GE(Started("Pet4"), 1);
}

}  // namespace
