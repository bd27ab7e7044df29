#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cat/CatScript.h"
#include "cat/Interactiveobject.h"
#include "cat/MouseScript.h"
#include "cat/ObjectProperties.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

// The shipped "Game" scene on the headless engine, reached from "StartUp" as the game does,
// with the game started on Cat1 in the kitchen and the pointer played through the input layer.
class RoomPlay : public testing::Test {
protected:
    static constexpr float FRAME = GameBoot::FRAME;

    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-room-play"), GameBoot::Headless(20240601u, FRAME));
        pGame->Launch();
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);

        ui->OnButton("StartButton");
        Frames(1);
        ui->OnButton("Cat1SelectButton");
        Frames(1);
        cat = Scripts::catScript.get();
        ASSERT_NE(cat, nullptr);
        ASSERT_EQ(GameData::currentRoom, Room::Kitchen);
        panel = InterfacePanelScript::Of(ui->interfacePanel.get());
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(Scripts::mouseScript.get(), nullptr) << "the scene's pointer";
    }

    void TearDown() override { pGame.reset(); }

    void Frames(int aCount) { pGame->Frames(aCount); }
    // Frames until the condition holds; false when it still does not after the limit.
    template <class F>
    bool FramesUntil(F aCondition, float aLimitSeconds) {
        return pGame->FramesUntil(aCondition, aLimitSeconds);
    }
    // A press at a screen point in one frame, the release in the next.
    void ClickAtScreen(const tv::Vector3& aScreen) { pGame->ClickAtScreen(aScreen.x, aScreen.y); }

    static tv::Camera& MainCamera() {
        return *tv::GameObject::Find("Main Camera")->GetComponent<tv::Camera>();
    }

    // The object that the room's picking resolves a screen point to (the carrier of
    // ObjectProperties), or null for nothing, or for a point covered by the interface.
    static const tv::GameObject* PickedAt(const tv::Vector3& aScreen) {
        const tv::GameObject* const tUi = tv::GameObject::Find("Interface/Camera");
        if (const tv::Camera* const tUiCamera = tUi ? tUi->GetComponent<tv::Camera>() : nullptr) {
            tv::RaycastHit tHit;
            if (tv::Physics::Raycast(tUiCamera->ScreenPointToRay(aScreen), tHit,
                                     MouseScript::RAY_LENGTH, tv::Physics::kAllLayers) &&
                tHit.collider->gameObject()->layer() == tv::LayerMask::NameToLayer("Interface") &&
                tHit.collider->gameObject()->name() != "Background") {
                return nullptr;
            }
        }
        tv::RaycastHit tHit;
        if (!tv::Physics::Raycast(MainCamera().ScreenPointToRay(aScreen), tHit,
                                  MouseScript::RAY_LENGTH, MouseScript::DefaultLayerMask())) {
            return nullptr;
        }
        const ObjectProperties* const tProperties =
            tHit.collider->gameObject()->GetComponentInParent<ObjectProperties>();
        return tProperties ? tProperties->gameObject() : nullptr;
    }

    // A point on the screen where the camera draws one of the object's colliders and where a
    // click picks that object: the middle of a collider if it is free, else a point nearer its
    // edges (the cat may stand in front).
    static std::optional<tv::Vector3> ScreenPointOn(const tv::GameObject& anObject) {
        static const float kOffsets[][3] = {{0, 0, 0},        {0, 0.6f, 0},  {0.6f, 0, 0},
                                            {-0.6f, 0, 0},    {0, -0.6f, 0}, {0.6f, 0.6f, 0},
                                            {-0.6f, 0.6f, 0}, {0, 0, 0.6f}};
        for (const tv::Collider* const tCollider :
             anObject.GetComponentsInChildren<tv::Collider>()) {
            const tv::Bounds tBounds = tCollider->bounds();
            for (const auto& tOffset : kOffsets) {
                const tv::Vector3 tWorld =
                    tBounds.center +
                    tBounds.extents * tv::Vector3(tOffset[0], tOffset[1], tOffset[2]);
                const tv::Vector3 tScreen = MainCamera().WorldToScreenPoint(tWorld);
                if (tScreen.z <= 0.0f || tScreen.x < 0.0f || tScreen.y < 0.0f ||
                    tScreen.x >= static_cast<float>(tv::Screen::width()) ||
                    tScreen.y >= static_cast<float>(tv::Screen::height())) {
                    continue;
                }
                if (PickedAt(tScreen) == &anObject) return tScreen;
            }
        }
        return std::nullopt;
    }

    // Clicks the object where it is drawn; false when no point of it can be clicked.
    bool ClickOn(const std::string& aPath) {
        const tv::GameObject* const tObject = tv::GameObject::Find(aPath);
        if (!tObject) {
            ADD_FAILURE() << "no object " << aPath;
            return false;
        }
        const std::optional<tv::Vector3> tScreen = ScreenPointOn(*tObject);
        if (!tScreen) {
            ADD_FAILURE() << aPath << " is nowhere to be clicked from the room's camera";
            return false;
        }
        ClickAtScreen(*tScreen);
        return true;
    }

    static float Meter(const std::string& aKey) {
        if (aKey == "Happy") return GameData::happy;
        if (aKey == "Hungry") return GameData::hungry;
        if (aKey == "Healthy") return GameData::healthy;
        if (aKey == "Energy") return GameData::energy;
        ADD_FAILURE() << "no meter " << aKey;
        return 0.0f;
    }
    // Sets a need of the selected cat; the mirrors follow with the next tick of the needs.
    static void SetNeed(const std::string& aKey, float aValue) {
        GameData::currentCat->At(aKey)->f(aValue);
    }
    // What the shipped actions table adds to a meter for an action.
    static float TableAmount(const std::string& anAction, const std::string& aKey) {
        return Data::Shared->At("CatActions")->d()->At(anAction)->d()->At(aKey)->f();
    }

    bool CatIdle() const {
        return cat->currentState == CatScript::IDLE && !cat->NoActionAllowed &&
               !cat->currentInteractiveobject && !cat->currentDoorObject;
    }

    bool ForwardButtonsShown() const {
        return panel && panel->forwardButtons && panel->forwardButtons->activeSelf();
    }
    // Until the room's first cloud has shown its wish.
    bool WaitForCloud() {
        return FramesUntil([this] { return !ui->IsInvoking("ShowCloud"); }, 5.0f) &&
               !panel->currentCloudItem.empty();
    }

    // Clicks a door and runs until the room has changed; false when it did not within the limit.
    bool WalkThroughDoor(const std::string& aDoorPath, Room aNextRoom) {
        if (!ClickOn(aDoorPath)) return false;
        EXPECT_EQ(cat->currentState, CatScript::DOOR) << "the click reached " << aDoorPath;
        return FramesUntil([&] { return GameData::currentRoom == aNextRoom; }, 20.0f);
    }

    InterfaceScript* ui = nullptr;
    CatScript* cat = nullptr;
    InterfacePanelScript* panel = nullptr;

private:
    std::optional<GameBoot> pGame;
};
