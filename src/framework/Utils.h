#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <cereal/archives/binary.hpp>
#include <cereal/cereal.hpp>
#include <nlohmann/json.hpp>

#include "framework/Crypto.h"
#include "framework/GameState.h"
#include "platform/core/Coroutine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace tv {
class ClassInfo;
class GameObject;
class Material;
class Transform;
}  // namespace tv

namespace tabbyvale {
// The framework's general toolbox.
class Utils {
public:
    enum class MaterialBlendModes { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    static constexpr float COLORINTTOFLOAT = 0.003921568859368563f;

    // --- Curves of x in 0 to 1 ---
    static float StandardSCurve(float x) { return (3.0f - 2.0f * x) * x * x; }
    static float StandardSCurveInverseY(float x) { return 1.0f - (3.0f - 2.0f * x) * x * x; }
    static float StandardParabole(float x) { return x * x; }
    static float StandardParaboleInverseY(float x) { return 1.0f - (x - 1.0f) * (x - 1.0f); }

    // --- Formatting ---
    // Milliseconds.
    static std::string ConvertTimeToStringMSS(int intTime);
    // Seconds as m:ss, "9:59" from ten minutes on; "0:00" for negative or not-a-number times.
    static std::string ConvertTimeToStringMSS(float aTime);
    static std::string AddSeparatorInInt(int tInt, const std::string& aSeperator);
    // Up to and including the last "/"; "" when there is none.
    static std::string CleanURL(const std::string& anURL);
    // "https" for "https://host/..."; "" for an empty text or one that starts with "/".
    static std::string GetPageProtocol(const std::string& anURL);
    // The host of an address with a scheme, without a leading "www."; "Unknown" for an empty
    // text or one with fewer than three "/"-separated parts.
    static std::string GetDomain(const std::string& anURL);

    // --- Scene searches (names compare exactly; nothing when nothing matches) ---
    // Every object, active or not, root by root in hierarchy order.
    static tv::GameObject* Find(std::string_view anObjectName);
    // The object itself or a descendant, active or not, in hierarchy order.
    static tv::GameObject* FindChild(const tv::GameObject* aGameObject, std::string_view aName);
    // A direct child, searched from the last child to the first.
    static tv::GameObject* FindChildSimple(const tv::GameObject* aGameObject,
                                           std::string_view aName);
    // One name per level, as FindChildSimple; an empty list gives aGameObject.
    static tv::GameObject* FindChildAbsolute(tv::GameObject* aGameObject,
                                             std::span<const std::string> aNameList);
    // Active objects on the layer, the last found first; nothing (not an empty list) for none.
    static std::optional<std::vector<tv::GameObject*>> FindGameObjectsWithLayer(int aLayer);
    // The object or an active descendant whose name contains the text.
    static tv::GameObject* FindChildByNameContains(const tv::GameObject* anObject,
                                                   std::string_view aContainsString);
    // Climbs while the parent is on the layer, at most 15 steps.
    static tv::GameObject* FindTopParentInCurrentLayer(tv::GameObject* anObject, int aLayer);
    // The nearest of the object and its ancestors with the tag; the object itself when none has.
    static tv::GameObject* FindTopParentWithTag(tv::GameObject* anObject, std::string_view aTag);
    // Depth first: the target, then each child's subtree in child order.
    static tv::Transform* Search(tv::Transform* target, std::string_view name);
    // The registered class of that name; null when there is none.
    static const tv::ClassInfo* GetType(std::string_view aComponent);
    // The object "_" + class name (found or made) with a new component of that class added.
    static tv::GameObject* CreateManagerObject(const std::string& aManagerClassName);

    // --- Grids and rotations ---
    // x and z, each rounded half away from zero; not-a-number gives 0, and values past the
    // range of an int stop at its ends.
    static std::array<int, 2> GetGrid(const tv::Vector3& aPosition);
    static bool GridsEqual(std::span<const int> aGridA, std::span<const int> aGridB);
    // Looking along (sin r, 0, cos r) with the world's up as up.
    static tv::Quaternion ConvertDegreesToQuaternion(float aDegrees);

    // --- Rays below a point (they share the last ray and its hit) ---
    // The transform of the collider straight below, from just above the point, within 100
    // units; any layer.
    static tv::Transform* GetParentBelow(const tv::Vector3& aPosition);
    // The hit point straight below, or the position itself when nothing is there.
    static tv::Vector3 GetPositionBelow(const tv::Vector3& aPosition);
    static tv::Vector3 GetPositionBelow(const tv::Vector3& aPosition, float aLength);
    static tv::Vector3 GetPositionBelow(const tv::Vector3& aPosition, float aLength,
                                        tv::LayerMask aLayerMask);

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ray ray;
        tv::RaycastHit rayCastHit;
        int layerMask = 0;
        std::int64_t counter = 0;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit tv::Ray& ray = pState.value.ray;
    static inline constinit tv::RaycastHit& rayCastHit = pState.value.rayCastHit;
    static inline constinit int& layerMask = pState.value.layerMask;
    static inline constinit std::int64_t& counter = pState.value.counter;

    // --- Trajectories under the physics gravity ---
    static tv::Vector3 PlotTrajectoryAtTime(const tv::Vector3& start,
                                            const tv::Vector3& startVelocity, float time);
    // Debug lines through the points at timestep, 2 timestep, ... up to maxTime, stopping
    // before the first segment that meets a collider of the mask. A time step of 0 or less
    // draws nothing.
    static void PlotTrajectory(const tv::Vector3& start, const tv::Vector3& startVelocity,
                               float timestep, float maxTime);
    static void PlotTrajectory(const tv::Vector3& start, const tv::Vector3& startVelocity,
                               float timestep, float maxTime, const tv::Color& aColor);
    static void PlotTrajectory(const tv::Vector3& start, const tv::Vector3& startVelocity,
                               float timestep, float maxTime, const tv::Color& aColor,
                               tv::LayerMask aLayerMask);

    // The pointer relative to the screen's centre, each axis from -0.5 to 0.5.
    static tv::Vector3 GetNormalizedMousePosition();

    // --- Materials ---
    // Blend factors, depth writes, keywords and render queue of the standard material.
    static void SetMaterialMode(tv::Material* aMaterial, MaterialBlendModes aBlendMode);
    // The first shared material of that name on the mesh renderers of the object and its
    // active descendants.
    static tv::Material* FindMaterialInChildren(const tv::GameObject* anObject,
                                                std::string_view aMaterialName);

    // --- Other ---
    // Waits aDelaySeconds of game time, or until the frame in which space is released.
    static tv::Coroutine WaitForSecondsSkippable(float aDelaySeconds);
    // A whole number from 0 to 100, as a fraction.
    static float RandomPercentage();
    // Frees what nothing uses any more: the pooled render textures that no camera holds.
    static void ClearSomeMemory();
    // Puts the text on the system clipboard.
    static void CopyTextToClipboard(const std::string& aString);
    // Logs the device, graphics, processor and feature report.
    static void ShowSystemInfo();
    // The device in one number: desktop, memory, processors, their speed, a known graphics
    // vendor, graphics memory and shader level added up.
    static int GetSystemIndex();
    // Characters of an alphabet without "l" and "I", from the secure random source.
    static std::string CreateRandomString(int length);
    static void CheckAndCreateDirectory(const std::filesystem::path& aFullPath);

    static constexpr std::string_view kRandomStringAlphabet =
        "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ1234567890";

    // --- Files ---
    // Nothing for numbers, other plain values and strings; a fresh default-constructed object
    // for every other type.
    template <class T>
    static std::optional<T> GetObject() {
        if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                      std::is_default_constructible_v<T>) {
            return T{};
        } else {
            return std::nullopt;
        }
    }

    // Writes the object with cereal's binary archive; the file is replaced atomically.
    template <class T>
    static void Save(const std::filesystem::path& aPathAndFileName, const T& anInstance) {
        std::ostringstream out(std::ios::binary);
        {
            cereal::BinaryOutputArchive archive(out);
            archive(anInstance);
        }
        WriteFileAtomically(aPathAndFileName, out.str());
    }

    // The object read back by Save; GetObject<T>() when the file is missing or its content does
    // not deserialise. Other errors are passed on.
    template <class T>
    static std::optional<T> Load(const std::filesystem::path& aPathAndFileName) {
        if (!std::filesystem::exists(aPathAndFileName)) {
            return GetObject<T>();
        }
        std::ifstream in(aPathAndFileName, std::ios::binary);
        if (!in) {
            throw std::runtime_error("Utils::Load: cannot open " + aPathAndFileName.string());
        }
        try {
            cereal::BinaryInputArchive archive(in);
            T value{};
            archive(value);
            return value;
        } catch (const cereal::Exception&) {
            return GetObject<T>();
        } catch (const std::length_error&) {
            // A damaged length field asks for more than any string or vector can hold.
            return GetObject<T>();
        } catch (const std::bad_alloc&) {
            return GetObject<T>();
        }
    }

    template <class T>
    static void SaveJSON(const std::filesystem::path& aPathAndFileName, const T& anInstance) {
        SaveJSON(aPathAndFileName, anInstance, true);
    }

    // The object's JSON text, enciphered (and then compact) or indented; replaced atomically.
    template <class T>
    static void SaveJSON(const std::filesystem::path& aPathAndFileName, const T& anInstance,
                         bool anEncrypt) {
        const nlohmann::json json = anInstance;
        const std::string text = json.dump(anEncrypt ? -1 : 4);
        WriteFileAtomically(aPathAndFileName, anEncrypt ? Crypto::Encrypt(text) : text);
    }

    template <class T>
    static std::optional<T> LoadJSON(const std::string& aPathAndFileName) {
        return LoadJSON<T>(aPathAndFileName, true);
    }

    // A path with ".json" in it is a file; anything else names a text asset of the built-in
    // resources. Text that is empty, does not decipher or is not JSON of T gives GetObject<T>().
    template <class T>
    static std::optional<T> LoadJSON(const std::string& aPathAndFileName, bool aDecrypt) {
        std::string text = aPathAndFileName.find(".json") != std::string::npos
                               ? ReadTextFile(aPathAndFileName)
                               : ReadResourceText(aPathAndFileName);
        if (aDecrypt) {
            text = Crypto::Decrypt(text);
        }
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || json.is_null()) {
            return GetObject<T>();
        }
        try {
            return json.get<T>();
        } catch (const nlohmann::json::exception&) {
            return GetObject<T>();
        }
    }

    // Temporary file beside the target, flushed to disk, then renamed over it: a crash leaves
    // either the old or the new file. Throws std::system_error on failure.
    static void WriteFileAtomically(const std::filesystem::path& aPath, std::string_view aContent);
    // The whole file, or "" when it does not exist.
    static std::string ReadTextFile(const std::filesystem::path& aPath);
    // The text of a text asset of the built-in resources, "" when there is none.
    static std::string ReadResourceText(const std::string& aResourcePath);
};
}  // namespace tabbyvale
