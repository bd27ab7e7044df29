#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cat/CatBehaviourFixture.h"
#include "cat/Door.h"
#include "cat/MouseScript.h"
#include "cat/ObjectProperties.h"
#include "framework/GameEvents.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

using namespace tabbyvale;

// The cat fixture with the pointer component, its links to the interface recorded, and pointer
// helpers that go through the frame's input like a player's.
class PointerFixture : public CatBehaviourFixture {
protected:
    void SetUp() override {
        CatBehaviourFixture::SetUp();

        overButton = false;
        pointerCalls.push_back(GameEvents::buttonPressed.Connect(
            [this](const std::string& aName) { buttons.push_back(aName); }));
        // The interface checks a clicked object against the wish in its cloud.
        pointerCalls.push_back(GameEvents::objectClicked.Connect([this](const std::string& aName) {
            if (aName == cloudItem) ++cloudChecks;
        }));
        catTurning = GameEvents::catTurning.Connect(
            [this](bool aTurning) { turningCat.push_back(aTurning); });
        roomEntered = GameEvents::roomEntered.Connect(
            [this] { switchedTo.push_back(GameData::currentRoom); });

        tv::GameObject* const tPointer = tv::GameObject::Create("Mouse");
        mouse = tPointer->AddComponent<MouseScript>();
        ASSERT_EQ(Scripts::mouseScript.get(), mouse);
    }
    void TearDown() override {
        pointerCalls.clear();
        catTurning.Disconnect();
        roomEntered.Disconnect();
        overButton = false;
        CatBehaviourFixture::TearDown();
    }

    tv::Camera& MainCamera() const { return *camera->GetComponent<tv::Camera>(); }
    tv::Vector3 ScreenOf(const tv::Vector3& aWorld) const {
        return MainCamera().WorldToScreenPoint(aWorld);
    }

    // One frame with the pointer at a screen point, pressed in that frame or not.
    void PointerFrame(const tv::Vector3& aScreen, bool aPress) {
        const std::string tFrame = std::to_string(tv::Time::frameCount() + 1);
        std::string tScript = tFrame + " release\n" + tFrame + " move " +
                              std::to_string(aScreen.x) + " " + std::to_string(aScreen.y) + "\n";
        if (aPress) tScript += tFrame + " press\n";
        Script(tScript);
        Frame();
    }
    void ClickAt(const tv::Vector3& aWorld) { PointerFrame(ScreenOf(aWorld), true); }
    void HoverAt(const tv::Vector3& aWorld) { PointerFrame(ScreenOf(aWorld), false); }

    // A box collider on a layer, with ObjectProperties of a type unless it is left out.
    static tv::GameObject* MakeBox(const std::string& aName, const char* aLayer,
                                   const tv::Vector3& aCenter, const tv::Vector3& aSize) {
        tv::GameObject* const tBox = tv::GameObject::Create(aName);
        tBox->SetLayer(tv::LayerMask::NameToLayer(aLayer));
        tBox->transform()->SetPosition(aCenter);
        tBox->AddComponent<tv::BoxCollider>()->size = aSize;
        return tBox;
    }
    static ObjectProperties* Properties(tv::GameObject* anObject, ObjectProperties::type aType) {
        ObjectProperties* const tProperties = anObject->AddComponent<ObjectProperties>();
        tProperties->objectType = aType;
        return tProperties;
    }

    tv::Texture* Cursor(const std::string& aName) { return mouse->cursors[aName].get(); }

    MouseScript* mouse = nullptr;
    // The interface's record of the pointer over one of its buttons.
    bool& overButton = MouseScript::overInterfaceButton;
    // What the pointer and the doors tell the interface and the dressing room, recorded.
    std::vector<Signal<const std::string&>::Connection> pointerCalls;
    Signal<bool>::Connection catTurning;
    Signal<>::Connection roomEntered;
    std::string cloudItem;
    int cloudChecks = 0;
    std::vector<std::string> buttons;
    std::vector<bool> turningCat;
    std::vector<Room> switchedTo;
};
