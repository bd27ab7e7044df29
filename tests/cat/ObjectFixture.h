#pragma once
// The cat of CatBehaviourFixture with the game's interactive objects, running their own
// sequences. Every object action of the shared text also
// adds 1 to "Plays", so GameData::plays counts the actions applied.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cat/CatBehaviourFixture.h"
#include "cat/Interactiveobject.h"
#include "framework/Data.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

using namespace tabbyvale;

class ObjectFixture : public CatBehaviourFixture {
protected:
    static inline const std::vector<std::string> kObjectActions = {
        "Eat",      "Drink",         "Poop",       "MediKit",      "CardboardBoxToy",
        "MouseToy", "RubberDuckToy", "SneakerToy", "WoolenBallToy"};

    void SetUp() override {
        CatBehaviourFixture::SetUp();
        if (HasFatalFailure()) return;
        for (const std::string& tAction : kObjectActions) {
            Data::Shared->At("CatActions")->d()->At(tAction)->d()->At("Plays")->f(1.0f);
        }
        // The kitchen camera the litter box turns to.
        tv::GameObject* const tKitchenCamera = tv::GameObject::Create("CameraSpawn");
        tKitchenCamera->transform()->SetParent(
            tv::GameObject::Find("RoomsDummies_Prefab/Kitchen")->transform());
        tKitchenCamera->transform()->SetPosition(kKitchenCamera);
        GameData::currentCat->At("Energy")->f(0.5f);
        GameData::energy = 0.5f;
        plays = GameData::plays;
    }

    // A station or toy named aName at aPosition with child points at the given world positions.
    template <class T>
    T* Make(const std::string& aName, const tv::Vector3& aPosition,
            const std::vector<std::pair<std::string, tv::Vector3>>& aChildren = {}) {
        tv::GameObject* const tObject = tv::GameObject::Create(aName);
        tObject->transform()->SetPosition(aPosition);
        for (const auto& [tName, tPoint] : aChildren) {
            tv::GameObject* const tChild = tv::GameObject::Create(tName);
            tChild->transform()->SetParent(tObject->transform());
            tChild->transform()->SetPosition(tPoint);
        }
        T* const tComponent = tObject->AddComponent<T>();
        Frame();  // its Start builds the table
        return tComponent;
    }

    // A parent of named points "Dummy1" ... at the given positions.
    static void MakePoints(const std::string& aParent, const std::vector<tv::Vector3>& aPoints) {
        tv::GameObject* const tParent = tv::GameObject::Create(aParent);
        for (std::size_t i = 0; i < aPoints.size(); ++i) {
            tv::GameObject* const tPoint = tv::GameObject::Create("Dummy" + std::to_string(i + 1));
            tPoint->transform()->SetParent(tParent->transform());
            tPoint->transform()->SetPosition(aPoints[i]);
        }
    }

    void Click(Interactiveobject* anObject) {
        catScript->ProcessMouseData("Interactiveobject", anObject->gameObject(),
                                    anObject->transform()->position());
        ASSERT_TRUE(anObject->currentActiveState);
    }

    // Frames until the sequence has handed the cat back.
    bool RunToEnd(Interactiveobject* anObject, float aLimitSeconds = 60.0f) {
        return FramesUntil([&] { return !anObject->currentActiveState; }, aLimitSeconds);
    }
    // Frames until the object is at the step.
    bool RunToStep(Interactiveobject* anObject, int aStep, float aLimitSeconds = 30.0f) {
        return FramesUntil([&] { return anObject->currentStep == aStep; }, aLimitSeconds);
    }

    int ActionsApplied() const { return static_cast<int>(std::lround(GameData::plays - plays)); }

    float ClipLength(const std::string& aClip) const {
        const tv::AnimationState* const tState = anim->GetState(aClip);
        return tState ? tState->length() : -1.0f;
    }
    bool CatMeshShown() const {
        return cat->transform()->Find("CatMesh")->GetComponent<tv::Renderer>()->enabled();
    }

    static inline const tv::Vector3 kKitchenCamera{4.0f, 1.2f, 2.0f};

    float plays = 0.0f;
};
