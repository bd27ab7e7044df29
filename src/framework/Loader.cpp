/*
 * Builds a resource path from a bundle name and an asset name and loads the asset as the wanted
 * kind. Each path starts with BundlePath; the loaders for a single kind then add that kind's
 * folder, except LoadTextFile, which like LoadObject takes any folder from the caller.
 * LoadGameObject and LoadChildObject get their template from FindTemplate and copy it, so the
 * caller receives a new scene object and the template stays unchanged. A failed lookup travels up
 * as null.
 */
#include "framework/Loader.h"

#include <typeinfo>

#include "framework/Utils.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace tabbyvale {
namespace {

// The kinds LoadObject tries, in this order; an audio clip comes from its own loader.
template <class T>
tv::Object* Try(const std::string& aPath) {
    // Null means missing or of another kind, and sends LoadObject on to its next try.
    return tv::Resources::Load<T>(aPath);
}

}  // namespace

std::string Loader::BundlePath(std::string_view aBundleName) {
    // The closing slash belongs to the result, so callers append directly: "Cats" gives
    // "BundleAssets/Cats/".
    return "BundleAssets/" + std::string(aBundleName) + "/";
}

tv::Object* Loader::LoadObject(const std::string& aBundleName, const std::string& aPathObjectName) {
    // The name must bring its own folder here: "Cats" with "Textures/Fur" gives
    // "BundleAssets/Cats/Textures/Fur".
    const std::string tPath = BundlePath(aBundleName) + aPathObjectName;
    // The first kind that answers wins, so where a template and a texture share one path, the
    // template is returned.
    if (tv::Object* const tTemplate = Try<tv::GameObject>(tPath)) return tTemplate;
    if (tv::Object* const tMaterial = Try<tv::Material>(tPath)) return tMaterial;
    if (tv::Object* const tTexture = Try<tv::Texture2D>(tPath)) return tTexture;
    if (tv::Object* const tText = Try<tv::TextAsset>(tPath)) return tText;
    if (tv::Object* const tPhysic = Try<tv::PhysicMaterial>(tPath)) return tPhysic;
    return tv::AudioClipLoader::Load(tPath);
}

tv::GameObject* Loader::FindTemplate(const std::string& aBundleName,
                                     const std::string& aPathGameObjectName) {
    // "Cats" with "Tom" gives "BundleAssets/Cats/Prefabs/Tom". The result is the template itself,
    // so callers that want something to change or place must copy it first.
    return tv::Resources::Load<tv::GameObject>(BundlePath(aBundleName) + "Prefabs/" +
                                               aPathGameObjectName);
}

tv::GameObject* Loader::LoadGameObject(const std::string& aBundleName,
                                       const std::string& aPathGameObjectName) {
    const tv::GameObject* const tTemplate = FindTemplate(aBundleName, aPathGameObjectName);
    // The test keeps a missing template from reaching Instantiate.
    return tTemplate ? tv::Object::Instantiate(tTemplate) : nullptr;
}

tv::GameObject* Loader::LoadChildObject(const std::string& aBundleName,
                                        const std::string& aPathGameObjectName,
                                        const std::string& aChildObjectName) {
    const tv::GameObject* const tTemplate = FindTemplate(aBundleName, aPathGameObjectName);
    if (!tTemplate) return nullptr;
    // A path goes down from the root; a plain name is searched for anywhere below it.
    const tv::GameObject* tChild = nullptr;
    // For example, "Body/Tail" is followed step by step from the template's root, while "Tail" is
    // found at whatever depth it lies.
    if (aChildObjectName.find('/') != std::string::npos) {
        const tv::Transform* const tFound = tTemplate->transform()->Find(aChildObjectName);
        tChild = tFound ? tFound->gameObject() : nullptr;
    } else {
        tChild = Utils::FindChild(tTemplate, aChildObjectName);
    }
    // The copy is made from the child, so the rest of the template does not enter the scene.
    return tChild ? tv::Object::Instantiate(tChild) : nullptr;
}

tv::Material* Loader::LoadMaterial(const std::string& aBundleName,
                                   const std::string& aPathMaterialName) {
    return tv::Resources::Load<tv::Material>(BundlePath(aBundleName) + "Materials/" +
                                             aPathMaterialName);
}

tv::Texture2D* Loader::LoadTexture(const std::string& aBundleName,
                                   const std::string& aPathTextureName) {
    return tv::Resources::Load<tv::Texture2D>(BundlePath(aBundleName) + "Textures/" +
                                              aPathTextureName);
}

tv::TextAsset* Loader::LoadTextFile(const std::string& aBundleName,
                                    const std::string& aPathTextFileName) {
    // No folder is added for texts; one that lies deeper needs its folder in the name.
    return tv::Resources::Load<tv::TextAsset>(BundlePath(aBundleName) + aPathTextFileName);
}

tv::AudioClip* Loader::LoadAudio(const std::string& aBundleName,
                                 const std::string& anAudioSourceName) {
    // Clips go through their own loader, as at the end of LoadObject, not through Resources.
    return tv::AudioClipLoader::Load(BundlePath(aBundleName) + "Audio/" + anAudioSourceName);
}

tv::PhysicMaterial* Loader::LoadPhysicMaterial(const std::string& aBundleName,
                                               const std::string& aPathPhysicMaterialName) {
    return tv::Resources::Load<tv::PhysicMaterial>(BundlePath(aBundleName) + "PhysicMaterials/" +
                                                   aPathPhysicMaterialName);
}
}  // namespace tabbyvale
