// libFuzzer target: any text given to the scene and template loader either builds or raises the
// scene error, and a file that fails leaves no object behind. The input is read once as a scene
// file and once as a template. A probe component carries a field of every kind the game's
// components use, so mutated seeds reach the field readers too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"

namespace {

class FuzzProbe : public tv::Behaviour {
    TV_CLASS(FuzzProbe, tv::Behaviour)

public:
    enum class Mode { Off, On };
    float speed = 0.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    tv::Vector3 offset{0.0f};
    tv::Color tint;
    tv::Quaternion turn;
    Mode mode = Mode::Off;
    tv::Ref<tv::GameObject> target;
    tv::Ref<tv::Transform> anchor;
    std::vector<int> steps;
    std::vector<tv::Ref<tv::GameObject>> others;
};

[[noreturn]] void Reject(const std::string& aWhat) {
    std::fprintf(stderr, "scene loader: %s\n", aWhat.c_str());
    std::abort();
}

std::size_t LiveObjects() {
    return tv::World::Get().objectCount() + tv::World::Get().templateRoots().size();
}

}  // namespace

TV_REGISTER_CLASS(FuzzProbe) {
    c.Field("speed", &FuzzProbe::speed);
    c.Field("count", &FuzzProbe::count);
    c.Field("flag", &FuzzProbe::flag);
    c.Field("label", &FuzzProbe::label);
    c.Field("offset", &FuzzProbe::offset);
    c.Field("tint", &FuzzProbe::tint);
    c.Field("turn", &FuzzProbe::turn);
    c.Field("mode", &FuzzProbe::mode);
    c.Field("target", &FuzzProbe::target);
    c.Field("anchor", &FuzzProbe::anchor);
    c.Field("steps", &FuzzProbe::steps);
    c.Field("others", &FuzzProbe::others);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tv::World& world = tv::World::Get();
    for (const bool asTemplate : {false, true}) {
        const std::size_t before = LiveObjects();
        bool built = false;
        try {
            if (asTemplate) {
                built = tv::SceneLoader::LoadTemplateText(text, "fuzz.prefab.json") != nullptr;
            } else {
                tv::SceneLoader::LoadSceneText(text, "fuzz.scene.json");
                built = true;
            }
        } catch (const tv::SceneError&) {
        } catch (const std::exception& error) {
            Reject(std::string("not a scene error: ") + error.what());
        }
        if (!built && LiveObjects() != before) Reject("a broken file left objects behind");
        world.Clear();
    }
    return 0;
}
