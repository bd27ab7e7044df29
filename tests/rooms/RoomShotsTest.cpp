// Renders each room from its camera spawn as the player first sees it, writes the pictures to
// <build>/room-shots/ for looking at, and checks that every station and toy is drawn there (not
// hidden behind furniture): hiding its renderer changes the pixels where it stands.
#include "RoomsFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/scene/TemplateLibrary.h"

#include <glm/geometric.hpp>

using namespace tv;

namespace {

// One hidden window and its graphics device serve the whole suite, while each test gets its own
// rooms from RoomsWorld. A test places a camera with PlaceCamera, takes pictures with Shoot and
// compares two of them with Difference.
class RoomShots : public rooms::RoomsWorld {
protected:
    static void SetUpTestSuite() {
        // A DisplayError from creating the window leaves window() empty, and SetUp then skips each
        // test with the kept message, so a machine without a display does not fail the suite.
        try {
            WindowOptions options;
            options.vsync = false;
            options.visible = false;
            window() = std::make_unique<Window>(options);
            GraphicsDevice::UseOpenGL(*window());
        } catch (const DisplayError& e) {
            skipReason() = e.what();
        }
    }
    static void TearDownTestSuite() {
        // The device was set up on this window, so it is replaced before the window is destroyed.
        GraphicsDevice::UseNull();
        window().reset();
    }
    void SetUp() override {
        // The skip returns from SetUp before the rooms are built. GoogleTest still calls TearDown
        // after it, hence the same check there.
        if (!window()) GTEST_SKIP() << skipReason();
        RoomsWorld::SetUp();
        // The loaded templates' own renderers are drawn too (at the same places), so hiding an
        // instance would change nothing; only the instances are wanted here.
        TemplateLibrary::Clear();
        const nlohmann::json table = rooms::ReadJson(std::filesystem::path(TV_SOURCE_DIR) /
                                                     "assets/Prefabs/Rooms/RoomComponents.json");
        const auto& a = table["renderSettings"]["ambientLight"];
        // The ambient light is global, so the old value is kept here for TearDown to put back.
        ambient_ = RenderSettings::ambientLight;
        RenderSettings::ambientLight =
            Color(a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), 1.0f);
    }
    void TearDown() override {
        if (!window()) return;
        RenderSettings::ambientLight = ambient_;
        RoomsWorld::TearDown();
    }

    // A camera on the spawn with the living room's settled field of view.
    Camera* PlaceCamera(const std::string& spawn) {
        GameObject* object = GameObject::Create("ShotCamera");
        const Transform* at = Object(spawn)->transform();
        object->transform()->SetPosition(at->position());
        object->transform()->SetRotation(at->rotation());
        Camera* camera = object->AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.53f, 0.71f, 0.88f, 1.0f);
        return camera;
    }

    // Renders the camera into its own texture and reads it back.
    static std::unique_ptr<Texture2D> Shoot(Camera* camera) {
        // The texture is made on the camera's first shot and reused, so all pictures from one
        // camera have the same size and can be compared pixel by pixel.
        if (!camera->targetTexture)
            camera->targetTexture = Object::Own<RenderTexture>(kWidth, kHeight, 24);
        camera->Render();
        // ReadPixels names no source, so the texture to read must be the active one first.
        RenderTexture::SetActive(camera->targetTexture.get());
        auto image = std::make_unique<Texture2D>(kWidth, kHeight);
        image->ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        image->Apply();
        RenderTexture::SetActive(nullptr);
        return image;
    }
    static constexpr int kWidth = 1280, kHeight = 720;

    static std::unique_ptr<Window>& window() {
        static std::unique_ptr<Window> w;
        return w;
    }
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }

    Color ambient_;
};

// Each pixel's change is the sum of its red, green and blue differences, from 0 to 3; alpha is
// ignored. A screen x of 640.7 is cut to 640, so columns 638 to 642 are compared.
float Difference(const Texture2D& a, const Texture2D& b, const Vector3& screen) {
    // The largest change in a 5 x 5 patch round the point.
    float most = 0.0f;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(screen.x) + dx, y = static_cast<int>(screen.y) + dy;
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            most = std::max(most, std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
        }
    return most;
}

}  // namespace

TEST_F(RoomShots, EachRoomShowsItsObjectsFromItsCameraSpawn) {
    struct Shot {
        const char* file;
        const char* spawn;
        std::vector<const char*> objects;
    };
    const Shot shots[] = {
        {"Kitchen",
         "RoomsDummies_Prefab/Kitchen/CameraSpawn",
         {"FoodBowl", "WaterBowl", "LitterBox", "MediKit", "KitchenToLiving"}},
        {"LivingRoom",
         "RoomsDummies_Prefab/LivingRoom/CameraSpawn",
         {"CatBasket", "ToyCardboardBox", "ToyRubberDuck", "ToySneaker", "ToyMouse",
          "ToyWoolenBall", "LivingToKitchen", "LivingToDressing"}},
        {"DressingRoom",
         "RoomsDummies_Prefab/DressingRoom/CameraSpawn",
         {"Platform", "DressingToLiving"}},
        {"DressingRoomPhoto", "RoomsDummies_Prefab/DressingRoom/PhotoCameraSpawn", {"Platform"}},
    };
    const std::filesystem::path folder = std::filesystem::path(TV_BUILD_DIR) / "room-shots";
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        Camera* camera = PlaceCamera(shot.spawn);
        // This picture with everything shown is the reference for every object of the shot.
        const auto full = Shoot(camera);
        ASSERT_TRUE(
            RenderSystem::WritePNG(*full, (folder / (std::string(shot.file) + ".png")).string()));
        for (const char* name : shot.objects) {
            MeshRenderer* renderer = Object(name)->GetComponent<MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << name;
            // Only the patch round the projected centre of the bounds is compared, so an object
            // covered there fails even if its edges show.
            const Vector3 at = camera->WorldToScreenPoint(renderer->bounds().center);
            renderer->SetEnabled(false);
            const auto without = Shoot(camera);
            // Shown again before the next object is tried, so each comparison differs from the
            // full picture by one object only.
            renderer->SetEnabled(true);
            // A change of 0.04 in each channel sums to 0.12 and passes; 0.03 in each gives 0.09
            // and fails.
            EXPECT_GT(Difference(*full, *without, at), 0.1f)
                << name << " is not seen from " << shot.spawn << " at " << at.x << ", " << at.y;
        }
        // PlaceCamera makes a new camera object for each shot, so this one is removed before the
        // next.
        World::Get().DestroyNow(camera->gameObject());
    }
}
