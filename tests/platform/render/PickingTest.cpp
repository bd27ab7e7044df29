#include "GLTestWindow.h"
#include "PixelAsserts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"

#include <cmath>
#include <string>
#include <vector>

using namespace tv;

// Picking as the player meets it: the pointer rests on the pixels where an object is drawn, and
// the ray the camera casts through that pixel must hit that object's collider. The same scene is
// then picked on the null backend, which never draws, from the projected positions alone.
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Target {
    const char* name;
    PrimitiveType shape;
    Vector3 position;
    Color color;
};

// Three shapes in distinct flat colours, seen by a camera at the living-room kind of pose.
const Target kTargets[] = {
    {"RedBox", PrimitiveType::Cube, {-1.6f, 0.5f, -1.0f}, Color::red},
    {"GreenBall", PrimitiveType::Sphere, {0.0f, 0.5f, -2.0f}, Color::green},
    {"BlueBox", PrimitiveType::Cube, {1.6f, 0.8f, -0.5f}, Color::blue},
};

Camera* BuildScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 1.5f, 3.0f});
    cameraObject->transform()->SetEulerAngles({15.0f, 180.0f, 0.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    for (const Target& target : kTargets) {
        GameObject* object = GameObject::Create(target.name);
        object->transform()->SetPosition(target.position);
        object->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(target.shape);
        Material* material = Object::Own<Material>(Shader::Find("Unlit/Color"));
        material->SetColor(target.color);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        if (target.shape == PrimitiveType::Sphere) {
            object->AddComponent<SphereCollider>()->radius = 0.5f;
        } else {
            object->AddComponent<BoxCollider>();
        }
    }
    return camera;
}

std::string Picked(const Camera& camera, const Vector3& screenPoint) {
    RaycastHit hit;
    if (!Physics::Raycast(camera.ScreenPointToRay(screenPoint), hit, 100.0f)) return "";
    return hit.collider->gameObject()->name();
}

bool SameColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f &&
           std::abs(a.b - b.b) < 0.05f;
}

class Picking : public GLTest {
protected:
    void TearDown() override {
        World::Get().Clear();
        GraphicsDevice::UseOpenGL(*window());
    }
};

}  // namespace

TEST_F(Picking, TheRayThroughADrawnPixelHitsWhatIsDrawnThere) {
    Camera* camera = BuildScene();
    GraphicsDevice::Backend().BeginFrame(kWidth, kHeight);
    camera->Render();
    std::vector<uint8_t> rgba;
    GraphicsDevice::Backend().ReadPixels(nullptr, 0, 0, kWidth, kHeight, rgba);

    // Every pixel in a target's colour, read back from the screen (origin bottom left), picks
    // that target; count them so a target that was not drawn at all fails too.
    for (const Target& target : kTargets) {
        int drawn = 0;
        int picked = 0;
        for (int y = 2; y < kHeight - 2; y += 3) {
            for (int x = 2; x < kWidth - 2; x += 3) {
                if (!SameColor(PixelAt(rgba, kWidth, x, y), target.color)) continue;
                ++drawn;
                // The middle of the pixel.
                const Vector3 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                    0.0f);
                if (Picked(*camera, point) == target.name) ++picked;
            }
        }
        EXPECT_GT(drawn, 10) << target.name << " is not on the screen";
        EXPECT_EQ(picked, drawn) << target.name;
    }
    // The background picks nothing.
    EXPECT_TRUE(SameColor(PixelAt(rgba, kWidth, 1, kHeight - 2), Color::black));
    EXPECT_EQ(Picked(*camera, {1.5f, kHeight - 1.5f, 0.0f}), "");
}

TEST_F(Picking, TheNullBackendPicksTheSameObjectsAtTheSamePixels) {
    std::vector<std::string> withGL;
    std::vector<std::string> headless;
    std::vector<Vector3> points;
    {
        Camera* camera = BuildScene();
        for (const Target& target : kTargets) {
            points.push_back(camera->WorldToScreenPoint(target.position));
            withGL.push_back(Picked(*camera, points.back()));
        }
        World::Get().Clear();
    }
    GraphicsDevice::UseNull(kWidth, kHeight);
    Screen::SetHeadlessSize(kWidth, kHeight);
    Camera* camera = BuildScene();
    for (size_t i = 0; i < points.size(); ++i) {
        headless.push_back(Picked(*camera, points[i]));
        EXPECT_EQ(headless[i], kTargets[i].name);
    }
    EXPECT_EQ(headless, withGL);
}
