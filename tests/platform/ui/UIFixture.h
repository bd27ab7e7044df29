#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Screen.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

// An interface as the game builds it, on an 800 x 600 headless screen: "Interface" (root,
// flexible scaling, so one interface pixel per screen pixel) with its "Camera" (orthographic,
// events). Screen point (400, 300) is the interface's (0, 0). Frames last 1/64 s.
class UIFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        tv::World::Get().Clear();
        tv::Physics::ResetTriggers();
        tv::Screen::SetHeadlessSize(kWidth, kHeight);
        tv::GraphicsDevice::UseNull(kWidth, kHeight);
        tv::Time::SetFixedStep(kStep);
        tv::Time::Reset();
        tv::Time::SetTimeScale(1.0f);
        tv::Input::state().ReleaseAll();
        // The pointer starts where a new process has it, not where the last test left it.
        tv::Input::state().Apply(tv::InputEvent::Move(0.0f, 0.0f));
        tv::Input::state().BeginFrame();
        interfaceLayer = tv::LayerMask::NameToLayer("Interface");
        ASSERT_GE(interfaceLayer, 0);

        root = tv::GameObject::Create("Interface");
        root->SetLayer(interfaceLayer);
        root->transform()->SetPosition({0.0f, -1000.0f, 0.0f});
        uiRoot = root->AddComponent<tv::UIRoot>();
        cameraObject = Child(root, "Camera");
        camera = cameraObject->AddComponent<tv::Camera>();
        camera->cullingMask = 1u << interfaceLayer;
        camera->clearFlags = tv::CameraClearFlags::Depth;
        events = cameraObject->AddComponent<tv::UICamera>();
        uiRoot->UpdateScale();
    }

    void TearDown() override {
        tv::Input::state().ReleaseAll();
        tv::Input::state().BeginFrame();
        tv::Time::SetTimeScale(1.0f);
        tv::World::Get().Clear();
    }

    tv::GameObject* Child(tv::GameObject* parent, const std::string& name) const {
        tv::GameObject* object = tv::GameObject::Create(name);
        object->SetLayer(interfaceLayer);
        object->transform()->SetParent(parent->transform(), false);
        return object;
    }

    // A sprite of the given size at interface position (x, y) with a collider over it.
    tv::UISprite* Button(tv::GameObject* parent, const std::string& name, float x, float y,
                         int width, int height, int depth) const {
        tv::GameObject* object = Child(parent, name);
        object->transform()->SetLocalPosition({x, y, 0.0f});
        auto* sprite = object->AddComponent<tv::UISprite>();
        sprite->spriteName = "Button";
        sprite->width = width;
        sprite->height = height;
        sprite->depth = depth;
        auto* box = object->AddComponent<tv::BoxCollider>();
        box->size = {static_cast<float>(width), static_cast<float>(height), 1.0f};
        return sprite;
    }

    // One frame in which the pointer is at the interface position (x, y) and the primary
    // button does what is asked.
    enum class Pointer { Stay, Press, Release, Click };
    static void Frame(float x, float y, Pointer action = Pointer::Stay) {
        tv::InputState& input = tv::Input::state();
        input.BeginFrame();
        input.Apply(tv::InputEvent::Move(x + kWidth / 2.0f, y + kHeight / 2.0f));
        if (action == Pointer::Press || action == Pointer::Click)
            input.Apply(tv::InputEvent::Press(0));
        if (action == Pointer::Release || action == Pointer::Click)
            input.Apply(tv::InputEvent::Release(0));
        tv::World::Get().StepFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            tv::Input::state().BeginFrame();
            tv::World::Get().StepFrame();
        }
    }

    int interfaceLayer = -1;
    tv::GameObject* root = nullptr;
    tv::UIRoot* uiRoot = nullptr;
    tv::GameObject* cameraObject = nullptr;
    tv::Camera* camera = nullptr;
    tv::UICamera* events = nullptr;
};
