/*
 * Keeps a small lit scene and a disabled camera, and turns what stands in the world into pixels on
 * demand. The constructor builds sun, floor, camera and both images; LookFrom and ShowFloor then
 * change state that stays in force for later renders. Render draws into target_ and copies the
 * result to image_, whose reference it returns, so a caller must use the pixels before the next
 * Render overwrites them.
 */
#include "SheetCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

// Walks the whole subtree, because a layer is set object by object. Children attached later keep
// their own layer, so call this again after adding some, as DrawCat does once the cat is dressed.
void SheetCamera::Show(tv::GameObject* object) {
    object->SetLayer(kLayer);
    for (tv::Transform* child : object->transform()->children()) Show(child->gameObject());
}

SheetCamera::SheetCamera(int cellSize) : size_(cellSize * kSupersample) {
    tv::RenderSettings::ambientLight = tv::Color(0.55f, 0.55f, 0.6f, 1.0f);
    tv::GameObject* sun = tv::GameObject::Create("Sun");
    // From above, behind the camera's left shoulder, as a room's window light would.
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<tv::Light>()->intensity = 0.65f;

    floor_ = tv::GameObject::Create("Floor");
    floor_->transform()->SetLocalScale(tv::Vector3(0.15f));
    floor_->AddComponent<tv::MeshFilter>()->sharedMesh =
        tv::Primitives::Shared(tv::PrimitiveType::Plane);
    auto* floorMaterial = tv::Object::Own<tv::Material>(tv::Shader::Find("Tabbyvale/Lit"));
    floorMaterial->SetColor(tv::Color(0.78f, 0.72f, 0.62f, 1.0f));
    floor_->AddComponent<tv::MeshRenderer>()->SetSharedMaterial(floorMaterial);
    Show(floor_);

    target_ = tv::Object::Own<tv::RenderTexture>(size_, size_, 24);
    camera_ = tv::GameObject::Create("SheetCamera")->AddComponent<tv::Camera>();
    camera_->clearFlags = tv::CameraClearFlags::SolidColor;
    camera_->backgroundColor = tv::Color(0.86f, 0.9f, 0.94f, 1.0f);
    camera_->nearClipPlane = 0.02f;
    camera_->farClipPlane = 20.0f;
    camera_->targetTexture = target_;
    camera_->cullingMask = 1u << kLayer;
    camera_->SetEnabled(false);
    image_ = std::make_unique<tv::Texture2D>(size_, size_);
}

// Defined here, where Texture2D is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete image_.
SheetCamera::~SheetCamera() = default;

void SheetCamera::LookFrom(const tv::Vector3& eye, const tv::Vector3& target, float fieldOfView) {
    camera_->transform()->SetPosition(eye);
    camera_->transform()->LookAt(target);
    camera_->fieldOfView = fieldOfView;
}

void SheetCamera::ShowFloor(bool show) {
    floor_->GetComponent<tv::MeshRenderer>()->SetEnabled(show);
}

const tv::Texture2D& SheetCamera::Render() {
    camera_->Render();
    // ReadPixels reads from the active target, so target_ is made active just for the copy and the
    // earlier one is put back afterwards.
    tv::RenderTexture* previous = tv::RenderTexture::active();
    tv::RenderTexture::SetActive(target_);
    image_->ReadPixels(tv::Rect(0, 0, static_cast<float>(size_), static_cast<float>(size_)), 0, 0);
    tv::RenderTexture::SetActive(previous);
    return *image_;
}
