// The game drawn in its window (under Xvfb without a display) with frustum culling, projector
// culling, the draw ordering and the sky drawn behind the room on, and again with them off: the
// pictures of the menu, the kitchen and the results screen agree up to a few pixels at edges. And
// in every room, everything in that room stays drawn by the room's camera with culling on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/GameData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

using namespace tv;

namespace {

// The tour of `make screens`: the developer code on the menu, then key 9 meets each room's wish
// and the way-on button leads to the next room, the last to the results.
const char* const kTour = R"(400 keydown p
400 text "plumquartzegon\n"
401 keyup p
420 click 640 400
540 click 340 450
780 keydown 9
781 keyup 9
840 click 1145 52
1000 keydown 9
1001 keyup 9
1060 click 1145 52
1220 keydown 9
1221 keyup 9
1280 click 1145 52
)";

struct Shot {
    const char* name;
    int frame;
};
const Shot kShots[] = {{"menu", 399}, {"kitchen", 760}, {"results", 1400}};

// Room checks: the frame, the room the game should be in then, and the room's object.
struct RoomCheck {
    int frame;
    Room room;
    const char* parent;
};
const RoomCheck kRooms[] = {{770, Room::Kitchen, "KitchenParent"},
                            {1010, Room::LivingRoom, "LivingRoomParent"},
                            {1230, Room::DressingRoom, "DressingRoomParent"}};

RenderSystem* RendererOf(Engine& engine) {
    for (const auto& system : engine.systems())
        if (auto* render = dynamic_cast<RenderSystem*>(system.get())) return render;
    return nullptr;
}

struct Picture {
    std::unique_ptr<Texture2D> image;
    size_t items = 0;  // what the main camera draws
    int backdropPairs = 0;
};

Picture Draw(RenderSystem& render, bool culling) {
    RenderSystem::SetCullingAndOrdering(culling);
    Picture p;
    if (Camera* camera = Camera::main()) p.items = camera->CollectItems().size();
    render.Draw();
    p.backdropPairs = render.backdropPairsDrawn();
    p.image = RenderSystem::CaptureScreen();
    RenderSystem::SetCullingAndOrdering(true);
    return p;
}

// The share of pixels whose colour differs by more than a small step in any channel.
double DifferentShare(const Texture2D& a, const Texture2D& b) {
    const std::vector<uint8_t>& pa = a.RawPixels();
    const std::vector<uint8_t>& pb = b.RawPixels();
    if (pa.size() != pb.size() || pa.empty()) return 1.0;
    size_t different = 0;
    for (size_t i = 0; i + 3 < pa.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(pa[i + c]) - int(pb[i + c])));
        if (worst > 12) ++different;
    }
    return static_cast<double>(different) / static_cast<double>(pa.size() / 4);
}

bool UnderParent(const GameObject* object, const GameObject* parent) {
    for (const Transform* t = object->transform(); t; t = t->parent())
        if (t == parent->transform()) return true;
    return false;
}

class CullingPictures : public ::testing::Test {
protected:
    void SetUp() override {
        const auto folder = GameBoot::TempFolder("tv-culling-pictures");
        replay_ = folder.string() + ".replay";
        std::ofstream(replay_) << kTour;
        tv::EngineOptions options = GameBoot::Window(1, 1280, 720);
        options.replayFile = replay_;
        boot_ = std::make_unique<GameBoot>(folder, options);
        try {
            boot_->Launch();
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
        render_ = RendererOf(boot_->engine());
        ASSERT_NE(render_, nullptr);
        // Only the frames looked at are drawn; the game runs the same either way.
        render_->SetDrawEveryFrame(false);
    }
    void TearDown() override {
        RenderSystem::SetCullingAndOrdering(true);
        boot_.reset();
        std::remove(replay_.c_str());
    }

    void RunTo(int frame) {
        while (frame_ < frame) {
            boot_->engine().RunFrame();
            ++frame_;
        }
    }

    std::unique_ptr<GameBoot> boot_;
    RenderSystem* render_ = nullptr;
    std::string replay_;
    int frame_ = 0;
};

TEST_F(CullingPictures, TheMenuTheKitchenAndTheResultsLookTheSameWithAndWithoutCulling) {
    for (const Shot& shot : kShots) {
        SCOPED_TRACE(shot.name);
        RunTo(shot.frame);
        const Picture on = Draw(*render_, true);
        const Picture off = Draw(*render_, false);
        ASSERT_TRUE(on.image && off.image);
        const double share = DifferentShare(*on.image, *off.image);
        RecordProperty(std::string(shot.name) + "_different_share", std::to_string(share));
        if (share > 0.0001) {
            const std::string base = std::string(TV_BUILD_DIR) + "/culling-" + shot.name;
            RenderSystem::WritePNG(*on.image, base + "-on.png");
            RenderSystem::WritePNG(*off.image, base + "-off.png");
        }
        EXPECT_LE(share, 0.0001) << "pictures written to " << TV_BUILD_DIR << "/culling-"
                                 << shot.name << "-*.png";
        EXPECT_LE(on.items, off.items);
        EXPECT_EQ(off.backdropPairs, 0);
        if (std::string(shot.name) == "kitchen") {
            // The other two rooms are out of the kitchen camera's view, and the sky is drawn
            // after the room, only where the room leaves it showing. With the high-detail
            // effects the room is drawn into a picture of its own first, which the sky cannot
            // fill in afterwards.
            EXPECT_LT(on.items, off.items);
            const Component* const effects =
                Camera::main()
                    ? Camera::main()->gameObject()->GetComponent("PostProcessingBehaviour")
                    : nullptr;
            const auto* const effectsOn = dynamic_cast<const Behaviour*>(effects);
            EXPECT_EQ(on.backdropPairs, effectsOn && effectsOn->isActiveAndEnabled() ? 0 : 1);
        }
    }
}

TEST_F(CullingPictures, EveryRoomShowsEveryObjectOfItsOwnFromItsCamera) {
    for (const RoomCheck& check : kRooms) {
        SCOPED_TRACE(check.room);
        RunTo(check.frame);
        ASSERT_EQ(GameData::currentRoom, check.room);
        const GameObject* parent = GameObject::Find(check.parent);
        ASSERT_NE(parent, nullptr);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        std::set<const Renderer*> drawn;
        for (const RenderItem& item : camera->CollectItems()) drawn.insert(item.renderer);
        int checked = 0, kept = 0;
        std::unique_ptr<Texture2D> everything;
        for (Renderer* renderer : Renderer::All()) {
            if (!renderer->isActiveAndEnabled() || !UnderParent(renderer->gameObject(), parent))
                continue;
            if (!LayerMask(camera->cullingMask).Contains(renderer->gameObject()->layer())) continue;
            ++checked;
            if (drawn.contains(renderer)) {
                ++kept;
                continue;
            }
            // Culled: then the room's picture drawn without culling must not change without it.
            if (!everything) everything = Draw(*render_, false).image;
            renderer->SetEnabled(false);
            const std::unique_ptr<Texture2D> without = Draw(*render_, false).image;
            renderer->SetEnabled(true);
            EXPECT_EQ(DifferentShare(*everything, *without), 0.0)
                << renderer->gameObject()->name() << " is seen by the camera but culled";
        }
        EXPECT_GT(kept, 3) << "of " << checked;
    }
}

}  // namespace
