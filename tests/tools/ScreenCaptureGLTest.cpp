// On the real OpenGL backend (under xvfb-run without a display): a shot holds the scene, the
// canvas drawn over it and the interface toolkit drawn over both, each where the screen has it.
#include "ScreenCaptureFixture.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/GLTestWindow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelAsserts.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RawImage.h"
#include "platform/ui/canvas/RectTransform.h"

using namespace tabbyvale;

using namespace tv;
namespace fs = std::filesystem;

namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class ScreenCaptureGL : public GLTest, public ScreenCaptureFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        SetUpCapture(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { TearDownCapture(); }

    static std::unique_ptr<Texture2D> ReadPng(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        auto image = std::make_unique<Texture2D>(1, 1);
        if (!image->LoadImage(bytes)) return nullptr;
        return image;
    }
};

// The 320 x 240 screen: a red cube in the middle of the scene over a grey sky; a green canvas
// image over the lower left; a blue toolkit widget over the upper right (one interface pixel per
// pixel, the interface's (0, 0) at the screen's centre).
TEST_F(ScreenCaptureGL, SceneCanvasAndToolkitAllReachTheWrittenImage) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = 1u;
    // As in the game: the main camera clears depth only, over a sky camera.
    auto* sky = GameObject::Create("Sky Camera")->AddComponent<Camera>();
    sky->depth = -2.0f;
    sky->clearFlags = CameraClearFlags::SolidColor;
    sky->backgroundColor = kGrey;
    sky->cullingMask = 0u;
    Material* red = Object::Own<Material>(Shader::Find("Unlit/Texture"));
    red->SetColor(kRed);
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(PrimitiveType::Cube);
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(red);

    // The canvas's layer is not one the main camera draws: the capture has to add it.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->SetLayer(5);
    canvasObject->AddComponent<Canvas>();
    GameObject* imageObject = GameObject::Create("GreenImage");
    imageObject->SetLayer(5);
    imageObject->transform()->SetParent(canvasObject->transform(), false);
    auto* rect = imageObject->AddComponent<RectTransform>();
    rect->anchorMin = {0.05f, 0.05f};
    rect->anchorMax = {0.3f, 0.3f};
    rect->offsetMin = rect->offsetMax = {0.0f, 0.0f};
    auto* image = imageObject->AddComponent<RawImage>();
    image->texture = Texture2D::White();
    image->color = kGreen;

    const int interfaceLayer = LayerMask::NameToLayer("Interface");
    ASSERT_GE(interfaceLayer, 0);
    GameObject* root = GameObject::Create("Interface");
    root->SetLayer(interfaceLayer);
    root->transform()->SetPosition({0.0f, -1000.0f, 0.0f});
    auto* uiRoot = root->AddComponent<UIRoot>();
    uiRoot->SetFlexible(100, 2000);
    GameObject* uiCameraObject = GameObject::Create("Camera");
    uiCameraObject->SetLayer(interfaceLayer);
    uiCameraObject->transform()->SetParent(root->transform(), false);
    auto* uiCamera = uiCameraObject->AddComponent<Camera>();
    uiCamera->cullingMask = 1u << interfaceLayer;
    uiCamera->clearFlags = CameraClearFlags::Depth;
    uiCameraObject->AddComponent<UICamera>();
    GameObject* panel = GameObject::Create("Panel");
    panel->SetLayer(interfaceLayer);
    panel->transform()->SetParent(uiCameraObject->transform(), false);
    GameObject* widgetObject = GameObject::Create("BlueWidget");
    widgetObject->SetLayer(interfaceLayer);
    widgetObject->transform()->SetParent(panel->transform(), false);
    widgetObject->transform()->SetLocalPosition({100.0f, 70.0f, 0.0f});
    auto* widget = widgetObject->AddComponent<UITexture>();
    widget->mainTexture = Texture2D::White();
    widget->color = kBlue;
    widget->SetDimensions(40, 40);
    uiRoot->UpdateScale();
    Frames(1);

    PemkoScreenCapture::TakeScreenShot();
    for (int i = 0; i < 10 && PemkoScreenCapture::busy(); ++i) Frames(1);
    ASSERT_FALSE(PemkoScreenCapture::busy());

    const auto shot = ReadPng(base / "data" / "ScreenShots" / "Vostrelle 320x240 001.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 320);
    ASSERT_EQ(shot->height(), 240);
    struct Spot {
        const char* what;
        int x, y;  // from the lower left
        Color expected;
    };
    for (const Spot& spot :
         {Spot{"the cube", 160, 120, kRed}, Spot{"the canvas image", 56, 42, kGreen},
          Spot{"the toolkit widget", 260, 190, kBlue}, Spot{"the sky", 300, 20, kGrey},
          Spot{"the sky", 20, 220, kGrey}}) {
        EXPECT_TRUE(ColorNear(shot->GetPixel(spot.x, spot.y), spot.expected, 0.05f)) << spot.what;
    }
    // What the two passes changed is back.
    EXPECT_EQ(camera->cullingMask, 1u);
    EXPECT_EQ(sky->targetTexture.get(), nullptr);
    EXPECT_EQ(uiCamera->clearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(uiCamera->targetTexture.get(), nullptr);
    EXPECT_FALSE(GameObject::Find("ToolkitBackgroundHolder"));
}

}  // namespace
