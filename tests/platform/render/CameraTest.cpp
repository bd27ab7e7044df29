/*
 * Checks the camera's mapping between world, screen and viewport, its pixel rectangle, and
 * clearing a render target, all on a null graphics device. The tests build cameras through the
 * fixture and compare results with values worked out from a 640 by 480 screen or from the size of
 * a target texture.
 */
#include "PixelAsserts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"

#include <glm/geometric.hpp>

using namespace tv;

namespace {

// The device and the screen get the same size, which the expected numbers in the tests rely on.
// Cameras belong to objects in the world, so the pointers from MakeCamera are good only until
// TearDown clears it.
class HeadlessCamera : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsDevice::UseNull(640, 480);
        Screen::SetHeadlessSize(640, 480);
    }
    void TearDown() override { World::Get().Clear(); }

    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
};

// Takes away the part of d that runs along the ray and measures the rest; the direction must have
// length 1. With origin 0, direction +z and point (3, 4, 7), what remains is (3, 4, 0), so the
// distance is 5. Points behind the origin count too, as if the ray were a full line.
float DistanceToRay(const Ray& ray, const Vector3& point) {
    const Vector3 d = point - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

}  // namespace

// The ray through the pixel where a point is drawn passes through that point, for both kinds
// of projection and for turned cameras: what picking relies on.
TEST_F(HeadlessCamera, RayThroughAProjectedPointHitsIt) {
    struct Case {
        bool orthographic;
        Vector3 position, euler, point;
    };
    const Case cases[] = {
        {false, {0, 1, 5}, {0, 180, 0}, {0.5f, 0.3f, 0}},  // the living-room view along -z
        {false, {0, 0, -5}, {0, 0, 0}, {-1, 2, 3}},
        {false, {3, 2, 1}, {30, -45, 0}, {0, 0, 4}},
        {true, {0, 10, 0}, {90, 0, 0}, {1.5f, 0, -2}},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.position, c.euler);
        camera->orthographic = c.orthographic;
        const Vector3 screen = camera->WorldToScreenPoint(c.point);
        EXPECT_GT(screen.z, 0.0f) << "in front";
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_LT(DistanceToRay(ray, c.point), 1e-3f);
        // DistanceToRay cannot tell front from back, so this makes sure the ray points towards the
        // point.
        EXPECT_GT(glm::dot(ray.direction, c.point - ray.origin), 0.0f);
        // The z from WorldToScreenPoint is passed back as the depth, which is what lets a single
        // pixel lead to one world point.
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_LT(glm::length(back - c.point), 1e-3f);
    }
}

TEST_F(HeadlessCamera, ScreenOriginIsBottomLeftAndRightIsPlusX) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 240.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance in front of the camera";
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 240.0f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 320.0f);
    // 160 / 640 and 120 / 480 both give 0.25.
    const Vector3 viewport = camera->ScreenToViewportPoint({160, 120, 0});
    EXPECT_NEAR(viewport.x, 0.25f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.25f, 1e-6f);
}

TEST_F(HeadlessCamera, PixelRectFollowsRectAndTarget) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera->rect = Rect(0.5f, 0.0f, 0.5f, 0.5f);
    // The rect holds fractions of the output size: half of 640 is 320, and half of 480 is 240.
    // With the 100 by 50 target below, the same fractions give 50 and 25.
    EXPECT_EQ(camera->pixelRect(), Rect(320, 0, 320, 240));
    RenderTexture target(100, 50, 24);
    camera->targetTexture = &target;
    EXPECT_EQ(camera->pixelRect(), Rect(50, 0, 50, 25));
    // Works the other way, from pixels to fractions: 96 / 100 = 0.96. The middle of this rectangle
    // is (2 + 48, 2 + 23) = (50, 25), the pixel used for the ray.
    camera->SetPixelRect(Rect(2, 2, 96, 46));
    EXPECT_NEAR(camera->rect.width, 0.96f, 1e-6f);
    // A ray through the middle of the narrowed view goes straight ahead.
    const Ray ray = camera->ScreenPointToRay({50, 25, 0});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);
}

TEST_F(HeadlessCamera, HeadlessRenderingClearsTargetsAndReadsThemBack) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    RenderTexture target(8, 8, 24);
    camera->targetTexture = &target;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Covers pixels 2 to 5 on both axes, so (3, 3) is cleared to white and (0, 0) is left alone.
    camera->SetPixelRect(Rect(2, 2, 4, 4));
    RenderTexture::SetActive(&target);
    camera->Render();
    Texture2D read(8, 8);
    read.ReadPixels(Rect(0, 0, 8, 8), 0, 0);
    // The active texture is shared state and target is a local, so it is released before target
    // goes away.
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(ColorNear(read.GetPixel(3, 3), Color::white));
    EXPECT_TRUE(ColorNear(read.GetPixel(0, 0), Color::clear)) << "outside the pixel rectangle";
}
