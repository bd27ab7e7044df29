#pragma once

#include <string>
#include <string_view>

namespace tv {
class AudioClip;
class GameObject;
class Material;
class Object;
class PhysicMaterial;
class TextAsset;
class Texture2D;
}  // namespace tv

namespace tabbyvale {
// The one way the game loads its assets: every asset of a content bundle lives in the
// resources under "BundleAssets/" + bundle name, one folder per kind of asset. A missing asset,
// or one of another kind, gives null and creates nothing.
class Loader {
public:
    static std::string BundlePath(std::string_view aBundleName);

    // Any kind of asset that the resources can load.
    static tv::Object* LoadObject(const std::string& aBundleName,
                                  const std::string& aPathObjectName);
    // A new scene object copied from the template under "Prefabs/".
    static tv::GameObject* LoadGameObject(const std::string& aBundleName,
                                          const std::string& aPathGameObjectName);
    // A new scene object copied from the template's child found by name or path.
    static tv::GameObject* LoadChildObject(const std::string& aBundleName,
                                           const std::string& aPathGameObjectName,
                                           const std::string& aChildObjectName);
    static tv::Material* LoadMaterial(const std::string& aBundleName,
                                      const std::string& aPathMaterialName);
    static tv::Texture2D* LoadTexture(const std::string& aBundleName,
                                      const std::string& aPathTextureName);
    static tv::TextAsset* LoadTextFile(const std::string& aBundleName,
                                       const std::string& aPathTextFileName);
    static tv::AudioClip* LoadAudio(const std::string& aBundleName,
                                    const std::string& anAudioSourceName);
    // Friction and bounciness for colliders, under "PhysicMaterials/".
    static tv::PhysicMaterial* LoadPhysicMaterial(const std::string& aBundleName,
                                                  const std::string& aPathPhysicMaterialName);

    // The template under "Prefabs/" itself, not a copy (null when missing).
    static tv::GameObject* FindTemplate(const std::string& aBundleName,
                                        const std::string& aPathGameObjectName);
};
}  // namespace tabbyvale
