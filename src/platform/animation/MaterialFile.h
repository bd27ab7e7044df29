#pragma once
// Material and texture files for models, registered with Resources so that templates can name
// them in their fields ("materials": ["BundleAssets/Shared/Materials/Cat/CatSkin1"]).
//
// A material file (".mat.json"):
//   {"shader": "Tabbyvale/Lit", "renderQueue": 3000,
//    "colors": {"_Color": [r, g, b, a]}, "floats": {"_Cutoff": 0.5},
//    "vectors": {"_Params": [x, y, z, w]}, "textures": {"_MainTex": "<texture resource path>"},
//    "keywords": ["_ALPHATEST_ON"]}
// Only "shader" is required. Textures are PNG files (".png"). Physics materials are
// ".physicmaterial.json" files (see PhysicMaterial.h).

#include <memory>
#include <stdexcept>
#include <string>

namespace tv {

class Material;
class PhysicMaterial;

class MaterialFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MaterialFile {
public:
    // Throws MaterialFormatError naming `sourceName` and what is wrong (an unknown shader, a
    // texture that does not load, a value of the wrong kind).
    static std::unique_ptr<Material> Parse(const std::string& text, const std::string& sourceName);
    // A physics material file (".physicmaterial.json", see PhysicMaterial.h); throws
    // MaterialFormatError for a value of the wrong kind or out of range, or an unknown key.
    static std::unique_ptr<PhysicMaterial> ParsePhysic(const std::string& text,
                                                       const std::string& sourceName);
    // Adds the ".mat.json", ".physicmaterial.json" and ".png" loaders to Resources (once; also
    // done at start-up).
    static void Register();
};

}  // namespace tv
