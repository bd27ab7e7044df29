// On the real OpenGL backend (under xvfb-run without a display): an Android capture writes one
// image per listed size, each of that size and showing the scene.
#include "ScreenCaptureFixture.h"

#include <fstream>
#include <iterator>

#include "platform/render/Camera.h"
#include "platform/render/GLTestWindow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "tools/MultipleScreenShotData.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

class ScreenCaptureGL : public GLTest, public ScreenCaptureFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        SetUpCapture("AndroidOnOpenGL");
    }
    void TearDown() override { TearDownCapture(); }
};

TEST_F(ScreenCaptureGL, AndroidModeWritesEveryListedSizeShowingTheScene) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    Material* red = Object::Own<Material>(Shader::Find("Unlit/Texture"));
    red->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(PrimitiveType::Cube);
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(red);

    PemkoScreenCapture::currentMode = Modes::Android;
    Tap(KeyCode::SysReq);
    for (int i = 0; i < 20 && PemkoScreenCapture::busy(); ++i) Frames(1);
    ASSERT_FALSE(PemkoScreenCapture::busy());

    auto list = MultipleScreenShotData::Load("Data/Android");
    ASSERT_TRUE(list);
    EXPECT_EQ(CountPngs(base / "ScreenShots" / "Android"), static_cast<int>(list->screenShotData.size()));
    for (const ScreenShotData& shot : list->screenShotData) {
        const std::string tag = std::to_string(shot.width) + "x" + std::to_string(shot.height);
        const fs::path file = base / "ScreenShots" / "Android" / tag / ("Vostrelle " + tag + " 001.png");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        Texture2D image(1, 1);
        ASSERT_TRUE(image.LoadImage(bytes)) << file;
        EXPECT_EQ(image.width(), shot.width);
        EXPECT_EQ(image.height(), shot.height);
        const Color middle = image.GetPixel(shot.width / 2, shot.height / 2);
        EXPECT_GT(middle.r, 0.8f) << tag;  // the cube
        EXPECT_LT(middle.g, 0.2f) << tag;
        const Color corner = image.GetPixel(2, 2);
        EXPECT_LT(corner.r, 0.2f) << tag;  // the background
    }
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
