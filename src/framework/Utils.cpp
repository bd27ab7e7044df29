/*
 * Gives game code static helpers for formatting text, searching the scene, casting rays, plotting
 * paths, setting up materials, handling files and reporting on the device. Name searches walk the
 * transform tree through two local functions: one goes down a whole subtree, the other looks only
 * at direct children. The downward ray helpers leave their ray and hit in static fields shared
 * with callers, so a result read from there lasts only until the next such call. Reading and
 * atomic writing of files are plain functions here, and the save and load templates of the class
 * are built on them.
 */
#include "framework/Utils.h"

#include "platform/core/InstallPaths.h"

#include "platform/render/RenderTexture.h"
#include "platform/render/Window.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "framework/Debug.h"
#include "platform/app/MachineInfo.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/crypto/Cipher.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

namespace tabbyvale {
namespace {

// Whole seconds or grid cells: not-a-number is 0, and the ends of the int range hold.
int TruncateToInt(double aValue) {
    // Casting a double outside the int range is undefined, so the limits are tested before the
    // cast. Not-a-number compares false with both limits and would reach the cast, hence its own
    // test first.
    if (std::isnan(aValue)) return 0;
    if (aValue >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (aValue <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(aValue);
}

// Owns one open descriptor and closes it when the scope ends, also when an exception leaves the
// scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int aDescriptor) : pDescriptor(aDescriptor) {}
    ~FileDescriptor() {
        // A negative number means there is nothing to close: either the open failed or Close() has
        // already run.
        if (pDescriptor >= 0) ::close(pDescriptor);
    }
    // A copy would close the same number twice, and by then the number could belong to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return pDescriptor; }
    // Closing can report a late write error, so it is checked where it matters.
    int Close() {
        const int result = ::close(pDescriptor);
        // Forgotten even when close reports an error, so the destructor does not close the number
        // a second time.
        pDescriptor = -1;
        return result;
    }

private:
    int pDescriptor;
};

// Takes its error code from errno, so a caller that does other system calls after the failure must
// put the saved value back first.
[[noreturn]] void ThrowSystemError(const std::string& aWhat, const std::filesystem::path& aPath) {
    throw std::system_error(errno, std::generic_category(), aWhat + " " + aPath.string());
}

}  // namespace

std::string Utils::ConvertTimeToStringMSS(int intTime) {
    // Milliseconds become seconds and the float overload does the rest: 61500 gives 61.5, shown as
    // "1:01".
    return ConvertTimeToStringMSS(static_cast<float>(intTime * 0.001));
}

std::string Utils::ConvertTimeToStringMSS(float aTime) {
    // Not-a-number needs its own test because "less than 0" is false for it.
    if (std::isnan(aTime) || aTime < 0.0f) {
        return "0:00";
    }
    // Part seconds are dropped, not rounded: 59.9 stays "0:59". An infinite time becomes INT_MAX
    // and so ends in the cap below.
    const int seconds = TruncateToInt(std::floor(aTime));
    // Keeps the minutes to one digit: 599 is "9:59" by calculation, and 600 and above stay at that
    // text.
    if (seconds >= 600) {
        return "9:59";
    }
    const int rest = seconds % 60;
    // The zero is added by hand for rests below ten: 65 is 1 and 5, giving "1:05".
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string Utils::AddSeparatorInInt(int tInt, const std::string& aSeperator) {
    std::string text = std::to_string(tInt);
    // Works from the right, so an insertion does not shift the positions still to come: 1234567 is
    // split at 4, then at 1, giving "1,234,567" with a comma. The index is signed because a text
    // shorter than three characters starts below zero, which must end the loop instead of wrapping
    // round.
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(text.size()) - 3; at > 0; at -= 3) {
        text.insert(static_cast<std::size_t>(at), aSeperator);
    }
    return text;
}

std::string Utils::CleanURL(const std::string& anURL) {
    const std::size_t slash = anURL.rfind('/');
    return slash == std::string::npos ? "" : anURL.substr(0, slash + 1);
}

std::string Utils::GetPageProtocol(const std::string& anURL) {
    const std::string first = anURL.substr(0, anURL.find('/'));
    return first.empty() ? "" : first.substr(0, first.size() - 1);
}

std::string Utils::GetDomain(const std::string& anURL) {
    std::size_t start = 0;
    for (int part = 0; part < 2; ++part) {
        const std::size_t slash = anURL.find('/', start);
        if (slash == std::string::npos) return "Unknown";
        start = slash + 1;
    }
    // The host runs to the next slash or to the end of the text, so a port number stays part of
    // it.
    const std::size_t end = anURL.find('/', start);
    std::string host =
        anURL.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (host.rfind("www.", 0) == 0) host.erase(0, 4);
    return host;
}

std::array<int, 2> Utils::GetGrid(const tv::Vector3& aPosition) {
    // Adds half away from zero and then cuts off the fraction: 2.5 becomes 3, -2.5 becomes -3 and
    // -0.4 becomes 0. The sum is done in double because in float a value just below 0.5 could
    // round up to 1.
    const auto round = [](float v) {
        return TruncateToInt(static_cast<double>(v) + (v < 0.0f ? -0.5 : 0.5));
    };
    // The height y is left out; index 0 holds x and index 1 holds z.
    return {round(aPosition.x), round(aPosition.z)};
}

bool Utils::GridsEqual(std::span<const int> aGridA, std::span<const int> aGridB) {
    // With both ends given, std::equal also compares lengths: grids of different size are unequal,
    // and two empty ones are equal.
    return std::equal(aGridA.begin(), aGridA.end(), aGridB.begin(), aGridB.end());
}

// glm expects radians, hence the factor: 90 degrees becomes about 1.5708 and looks along +x, while
// 0 looks along +z.
tv::Quaternion Utils::ConvertDegreesToQuaternion(float aDegrees) {
    // Looking along (sin r, 0, cos r) with +y up is the turn by r about +y.
    return glm::angleAxis(aDegrees * 0.017453292f, glm::vec3(0.0f, 1.0f, 0.0f));
}

std::string Utils::CreateRandomString(int length) {
    std::string text;
    if (length <= 0) return text;
    text.reserve(static_cast<std::size_t>(length));
    // 240 is the largest multiple of 60 in a byte: redrawing 240 and above keeps every letter
    // equally likely.
    while (text.size() < static_cast<std::size_t>(length)) {
        // Asks just for as many bytes as letters are still missing. Refused bytes leave the text
        // short, and the outer loop draws again for the gap, so the text cannot grow past the
        // length.
        for (const std::uint8_t byte :
             tv::Cipher::RandomBytes(static_cast<std::size_t>(length) - text.size())) {
            // This limit belongs to the alphabet's present size of 60. If the alphabet changes,
            // the limit must change with it, or some letters come up more often than others.
            if (byte >= 240) continue;
            // The remainder picks the letter: byte 61 gives index 1, "b", and byte 239 gives index
            // 59, the last character.
            text.push_back(kRandomStringAlphabet[byte % kRandomStringAlphabet.size()]);
        }
    }
    return text;
}

void Utils::CheckAndCreateDirectory(const std::filesystem::path& aFullPath) {
    if (!std::filesystem::exists(aFullPath)) {
        // Makes missing parent folders too, and throws std::filesystem::filesystem_error when it
        // cannot.
        std::filesystem::create_directories(aFullPath);
    }
}

void Utils::WriteFileAtomically(const std::filesystem::path& aPath, std::string_view aContent) {
    // A bare file name has an empty parent path, which cannot be opened as a folder, so "." stands
    // in for it when the folder is flushed at the end.
    const std::filesystem::path directory = aPath.has_parent_path() ? aPath.parent_path() : ".";
    // The temporary file must lie in the target's folder because rename does not work across file
    // systems. The process id keeps two processes that write the same target from sharing one
    // temporary file.
    const std::filesystem::path temporary = aPath.string() + ".tmp" + std::to_string(::getpid());
    {
        // The inner scope makes sure the descriptor is closed before the rename. O_TRUNC clears
        // what an earlier interrupted run with the same process id may have left.
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0) ThrowSystemError("cannot create", temporary);
        std::size_t written = 0;
        // write may take fewer bytes than offered, so the loop goes on from where the last call
        // stopped. Empty content skips the loop and still produces an empty file.
        while (written < aContent.size()) {
            const ssize_t n =
                ::write(file.Get(), aContent.data() + written, aContent.size() - written);
            if (n < 0) {
                // A signal interrupted the call before any byte was written; the same piece is
                // simply tried again.
                if (errno == EINTR) continue;
                // unlink can overwrite errno, so the code of the real failure is kept aside and
                // put back for the exception. The two failure branches below do the same.
                const int error = errno;
                ::unlink(temporary.c_str());
                errno = error;
                ThrowSystemError("cannot write", temporary);
            }
            written += static_cast<std::size_t>(n);
        }
        // The data must be on disk before the rename; otherwise a crash could leave the new name
        // on a file with missing content. If fsync fails, Close() is not reached and the
        // destructor closes the descriptor.
        if (::fsync(file.Get()) != 0 || file.Close() != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            errno = error;
            ThrowSystemError("cannot flush", temporary);
        }
    }
    // rename swaps the target in one step, so a reader sees either the whole old file or the whole
    // new one. On failure the old target is still in place and only the temporary file is removed.
    if (::rename(temporary.c_str(), aPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        ThrowSystemError("cannot replace", aPath);
    }
    // The rename itself reaches the disk with the folder.
    FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is not checked and a folder that cannot be opened is passed over: the target has
    // already been replaced by now.
    if (folder.Get() >= 0) ::fsync(folder.Get());
}

std::string Utils::ReadTextFile(const std::filesystem::path& aPath) {
    // Binary mode keeps the bytes as they are, which enciphered or serialised content needs.
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Utils::ReadResourceText(const std::string& aResourcePath) {
    // Text assets are files of the asset folders, named without their extension.
    for (const std::filesystem::path& root :
         {tv::InstallPaths::GeneratedAssets(), tv::InstallPaths::SourceAssets()}) {
        // The folder counts before the extension: a ".bytes" file among the generated assets wins
        // over a ".txt" file among the source assets. The first file found ends the search, even
        // if it is empty.
        for (const char* extension : {".txt", ".json", ".bytes"}) {
            const std::filesystem::path file =
                std::filesystem::path(root) / (aResourcePath + extension);
            std::error_code error;
            // The form with an error code does not throw, so a missing folder or unreadable entry
            // just moves on to the next candidate.
            if (std::filesystem::is_regular_file(file, error)) return ReadTextFile(file);
        }
    }
    return "";
}

// --- Scene searches ---

namespace {

// Checks the object before its children, so a parent wins over a descendant with the same name,
// and an earlier branch is searched to the bottom before the next one.
tv::GameObject* FindInTree(tv::Transform* aTransform, std::string_view aName, bool anActiveOnly,
                           bool aContains) {
    tv::GameObject* object = aTransform->gameObject();
    // With anActiveOnly, an inactive object cuts off its whole subtree, since nothing below it can
    // be active in the hierarchy.
    if (anActiveOnly && !object->activeInHierarchy()) return nullptr;
    const bool matches =
        aContains ? object->name().find(aName) != std::string::npos : object->name() == aName;
    if (matches) return object;
    for (tv::Transform* child : aTransform->children()) {
        if (tv::GameObject* found = FindInTree(child, aName, anActiveOnly, aContains)) return found;
    }
    return nullptr;
}

// Among siblings with the same name the last one wins, unlike FindInTree, which takes the first.
tv::Transform* LastChildNamed(const tv::Transform* aParent, std::string_view aName) {
    const auto& children = aParent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->gameObject()->name() == aName) return *it;
    }
    return nullptr;
}

}  // namespace

tv::GameObject* Utils::Find(std::string_view anObjectName) {
    for (tv::Transform* root : tv::World::Get().roots()) {
        if (tv::GameObject* found = FindInTree(root, anObjectName, false, false)) return found;
    }
    return nullptr;
}

tv::GameObject* Utils::FindChild(const tv::GameObject* aGameObject, std::string_view aName) {
    return aGameObject ? FindInTree(aGameObject->transform(), aName, false, false) : nullptr;
}

tv::GameObject* Utils::FindChildSimple(const tv::GameObject* aGameObject, std::string_view aName) {
    if (!aGameObject) return nullptr;
    tv::Transform* const child = LastChildNamed(aGameObject->transform(), aName);
    return child ? child->gameObject() : nullptr;
}

tv::GameObject* Utils::FindChildAbsolute(tv::GameObject* aGameObject,
                                         std::span<const std::string> aNameList) {
    tv::GameObject* object = aGameObject;
    for (const std::string& name : aNameList) {
        // Each found child becomes the parent for the next name, so {"Body", "Head"} means a
        // "Head" directly under a "Body" directly under the start. A null start is caught by
        // FindChildSimple.
        object = FindChildSimple(object, name);
        if (!object) return nullptr;
    }
    return object;
}

std::optional<std::vector<tv::GameObject*>> Utils::FindGameObjectsWithLayer(int aLayer) {
    std::vector<tv::GameObject*> found;
    const std::vector<tv::GameObject*> objects = tv::World::Get().objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->activeInHierarchy() && (*it)->layer() == aLayer) found.push_back(*it);
    }
    // Callers must test the optional before using the list; a list that is present has at least
    // one object.
    if (found.empty()) return std::nullopt;
    return found;
}

tv::GameObject* Utils::FindChildByNameContains(const tv::GameObject* anObject,
                                               std::string_view aContainsString) {
    return anObject ? FindInTree(anObject->transform(), aContainsString, true, true) : nullptr;
}

tv::GameObject* Utils::FindTopParentInCurrentLayer(tv::GameObject* anObject, int aLayer) {
    if (!anObject) return nullptr;
    tv::Transform* current = anObject->transform();
    // Only the parents' layers are compared, not that of the starting object. The climb stops at
    // the first parent on another layer, even if one further up is on aLayer again.
    for (int step = 0;
         step < 15 && current->parent() && current->parent()->gameObject()->layer() == aLayer;
         ++step) {
        current = current->parent();
    }
    return current->gameObject();
}

tv::GameObject* Utils::FindTopParentWithTag(tv::GameObject* anObject, std::string_view aTag) {
    // A null object skips the loop and is returned as null by the last line.
    for (tv::Transform* current = anObject ? anObject->transform() : nullptr; current;
         current = current->parent()) {
        if (current->gameObject()->CompareTag(aTag)) return current->gameObject();
    }
    return anObject;
}

// Does the same walk as FindChild but works on transforms, and inactive objects are included here
// too.
tv::Transform* Utils::Search(tv::Transform* target, std::string_view name) {
    if (!target) return nullptr;
    if (target->gameObject()->name() == name) return target;
    for (tv::Transform* child : target->children()) {
        if (tv::Transform* found = Search(child, name)) return found;
    }
    return nullptr;
}

const tv::ClassInfo* Utils::GetType(std::string_view aComponent) {
    return tv::ClassRegistry::Find(aComponent);
}

tv::GameObject* Utils::CreateManagerObject(const std::string& aManagerClassName) {
    const std::string objectName = "_" + aManagerClassName;
    // Inactive objects are looked up as well, so a manager that is switched off is reused and no
    // second object of the same name is made.
    tv::GameObject* object = tv::GameObject::FindIncludingInactive(objectName);
    if (!object) object = tv::GameObject::Create(objectName);
    // Runs on each call, also when the object already existed.
    object->AddComponent(aManagerClassName);
    return object;
}

// --- Rays below a point ---

tv::Transform* Utils::GetParentBelow(const tv::Vector3& aPosition) {
    // Raised a little so that a point lying on a surface still finds it.
    ray = tv::Ray(aPosition + tv::Vector3(0.0f, 0.025f, 0.0f), tv::Vector3(0.0f, -1.0f, 0.0f));
    // Clears the shared hit, so that nothing from an earlier ray is left in it when this one
    // misses.
    rayCastHit = tv::RaycastHit{};
    if (!tv::Physics::Raycast(ray, rayCastHit, 100.0f, tv::Physics::kAllLayers)) return nullptr;
    return rayCastHit.collider ? rayCastHit.collider->transform() : nullptr;
}

tv::Vector3 Utils::GetPositionBelow(const tv::Vector3& aPosition) {
    return GetPositionBelow(aPosition, tv::Physics::kInfinity, tv::Physics::kAllLayers);
}

tv::Vector3 Utils::GetPositionBelow(const tv::Vector3& aPosition, float aLength) {
    return GetPositionBelow(aPosition, aLength, tv::Physics::kAllLayers);
}

tv::Vector3 Utils::GetPositionBelow(const tv::Vector3& aPosition, float aLength,
                                    tv::LayerMask aLayerMask) {
    // Starts exactly at the position, without the small lift GetParentBelow uses.
    ray = tv::Ray(aPosition, tv::Vector3(0.0f, -1.0f, 0.0f));
    rayCastHit = tv::RaycastHit{};
    // A miss gives the position back unchanged, so the return value alone does not tell a caller
    // whether anything was hit.
    if (!tv::Physics::Raycast(ray, rayCastHit, aLength, aLayerMask)) return aPosition;
    return rayCastHit.point;
}

// --- Trajectories ---

tv::Vector3 Utils::PlotTrajectoryAtTime(const tv::Vector3& start, const tv::Vector3& startVelocity,
                                        float time) {
    // Start plus v*t plus half of g*t*t. With velocity (0, 10, 0) and a gravity of (0, -10, 0),
    // one second gives a height of 10 - 5 = 5 above the start.
    return start + startVelocity * time + tv::Physics::gravity * time * time * 0.5f;
}

void Utils::PlotTrajectory(const tv::Vector3& start, const tv::Vector3& startVelocity,
                           float timestep, float maxTime) {
    PlotTrajectory(start, startVelocity, timestep, maxTime, tv::Color::red, 1u);
}

void Utils::PlotTrajectory(const tv::Vector3& start, const tv::Vector3& startVelocity,
                           float timestep, float maxTime, const tv::Color& aColor) {
    PlotTrajectory(start, startVelocity, timestep, maxTime, aColor, 1u);
}

void Utils::PlotTrajectory(const tv::Vector3& start, const tv::Vector3& startVelocity,
                           float timestep, float maxTime, const tv::Color& aColor,
                           tv::LayerMask aLayerMask) {
    // A step of 0 or less (or not a number) would never reach maxTime.
    if (!(timestep > 0.0f) || timestep > maxTime) return;
    tv::Vector3 previous = start;
    // Times as multiples of the step, so rounding does not add up over many points.
    for (std::int64_t step = 1;; ++step) {
        const float time = static_cast<float>(static_cast<double>(timestep) * step);
        // With a step of 0.5 and a maxTime of 1.2, points at 0.5 and 1.0 are drawn and 1.5 ends
        // the loop. Written as a negation, the test also stops at once when maxTime is not a
        // number.
        if (!(time <= maxTime)) break;
        const tv::Vector3 next = PlotTrajectoryAtTime(start, startVelocity, time);
        // Tested before drawing, so the line ends at the last free point and does not reach the
        // obstacle.
        if (tv::Physics::Linecast(previous, next, aLayerMask)) break;
        Debug::DrawLine(previous, next, aColor, 0.0f, true);
        previous = next;
    }
}

tv::Vector3 Utils::GetNormalizedMousePosition() {
    const tv::Vector3 pointer = tv::Input::mousePosition();
    // On a screen 1920 wide, x = 960 gives 0 and x = 480 gives -0.25. The division is done in
    // float, since whole numbers would lose the fraction.
    return tv::Vector3(pointer.x / static_cast<float>(tv::Screen::width()) - 0.5f,
                       pointer.y / static_cast<float>(tv::Screen::height()) - 0.5f, 0.0f);
}

// --- Materials ---

void Utils::SetMaterialMode(tv::Material* aMaterial, MaterialBlendModes aBlendMode) {
    if (!aMaterial) return;
    struct Mode {
        int srcBlend, dstBlend, zWrite;
        bool alphaTest, alphaBlend, alphaPremultiply;
        int renderQueue;
    };
    // Blend factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
    static constexpr Mode modes[] = {
        {1, 0, 1, false, false, false, -1},    // Opaque
        {1, 0, 1, true, false, false, 2450},   // Cutout
        {5, 10, 0, false, true, false, 3000},  // Fade
        {1, 10, 0, false, false, true, 3000},  // Transparent
    };
    // The enum value is the row number, so the rows above must keep the order of
    // MaterialBlendModes.
    const int index = static_cast<int>(aBlendMode);
    // An enum variable can hold a number without a name after a cast; such a value leaves the
    // material untouched.
    if (index < 0 || index >= static_cast<int>(std::size(modes))) return;
    const Mode& mode = modes[index];
    // Keywords are switched off as well as on. A material going from Fade to Opaque would
    // otherwise keep _ALPHABLEND_ON.
    const auto keyword = [aMaterial](const char* aName, bool anOn) {
        if (anOn) {
            aMaterial->EnableKeyword(aName);
        } else {
            aMaterial->DisableKeyword(aName);
        }
    };
    aMaterial->SetFloat("_Mode", static_cast<float>(index));
    aMaterial->SetInt("_SrcBlend", mode.srcBlend);
    aMaterial->SetInt("_DstBlend", mode.dstBlend);
    aMaterial->SetInt("_ZWrite", mode.zWrite);
    keyword("_ALPHATEST_ON", mode.alphaTest);
    keyword("_ALPHABLEND_ON", mode.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", mode.alphaPremultiply);
    aMaterial->SetRenderQueue(mode.renderQueue);
}

tv::Material* Utils::FindMaterialInChildren(const tv::GameObject* anObject,
                                            std::string_view aMaterialName) {
    if (!anObject) return nullptr;
    for (const tv::MeshRenderer* renderer : anObject->GetComponentsInChildren<tv::MeshRenderer>()) {
        for (const tv::Ref<tv::Material>& material : renderer->materials) {
            // Material slots can be empty, hence the null test. The caller gets a plain pointer
            // and no share in the ownership; the renderer's Ref keeps its own.
            if (material && material->name() == aMaterialName) return material.get();
        }
    }
    return nullptr;
}

// --- Other ---

tv::Coroutine Utils::WaitForSecondsSkippable(float aDelaySeconds) {
    // The end time is fixed once, so uneven frame lengths do not add up to an error. A delay of 0
    // or less ends without waiting for a frame.
    const double end = tv::Time::timeAsDouble() + static_cast<double>(aDelaySeconds);
    while (tv::Time::timeAsDouble() < end) {
        // Looked at before the first wait, so a release of the key in the starting frame already
        // ends the delay.
        if (tv::Input::GetKeyUp(tv::KeyCode::Space)) co_return;
        co_await tv::NextFrame{};
    }
}

float Utils::RandomPercentage() {
    // The upper bound is excluded, so 101 is needed to reach 100: a draw of 37 gives 0.37, and
    // both 0 and 1 are possible.
    return static_cast<float>(tv::Random::Range(0, 101)) * 0.01f;
}

namespace {

// A stream would print a bool as 1 or 0; the report wants words.
const char* TrueFalse(bool aValue) {
    return aValue ? "True" : "False";
}

}  // namespace

void Utils::ShowSystemInfo() {
    using tv::MachineInfo;
    const tv::GraphicsDeviceInfo& g = MachineInfo::graphics();
    std::ostringstream text;
    // Generic in the value, so texts and numbers go through the same line format. Everything
    // gathers in one stream and is logged as a single message at the end.
    const auto line = [&text](const char* aLabel, const auto& aValue) {
        text << aLabel << aValue << "\n";
    };
    text << "DEVICE INFO\n";
    line("Device Model: ", MachineInfo::deviceModel());
    line("Device Name: ", MachineInfo::deviceName());
    line("Device Type: ", MachineInfo::DeviceTypeName(MachineInfo::deviceType()));
    line("Device Unique ID: ", MachineInfo::deviceUniqueIdentifier());
    line("Operating System: ", MachineInfo::operatingSystem());
    line("Memory: ", MachineInfo::systemMemorySize());
    text << "GRAPHICS CARD INFO\n";
    line("Graphics Device ID: ", g.deviceId);
    line("Graphics Device Name: ", g.deviceName);
    line("Graphics Device Type: ", g.deviceType);
    line("Graphics Device Vendor: ", g.deviceVendor);
    line("Graphics Device Vendor ID: ", g.deviceVendorId);
    line("Graphics Device Version: ", g.deviceVersion);
    line("Graphics Device Memory: ", g.memorySizeMB);
    line("Graphics Device MultiThreaded: ", TrueFalse(g.multiThreaded));
    line("Graphics Device Shader Level: ", g.shaderLevel);
    text << "PROCESSOR INFO\n";
    line("Processor Count: ", MachineInfo::processorCount());
    line("Processor Freq.: ", MachineInfo::processorFrequency());
    line("Processor Type: ", MachineInfo::processorType());
    text << "MISC INFO\n";
    line("Copy Texture Support: ", g.copyTextureSupport);
    line("Max Texture Size: ", g.maxTextureSize);
    line("NPOT Support: ", g.npotSupport);
    line("Render Target Count: ", g.supportedRenderTargetCount);
    line("2D Array Textures Support: ", TrueFalse(g.supports2DArrayTextures));
    line("3D Textures Support: ", TrueFalse(g.supports3DTextures));
    line("Accelerometer Support: ", TrueFalse(MachineInfo::supportsAccelerometer()));
    line("Audio Support: ", TrueFalse(MachineInfo::supportsAudio()));
    line("Compute Shaders Support: ", TrueFalse(g.supportsComputeShaders));
    line("Gyroscope Support: ", TrueFalse(MachineInfo::supportsGyroscope()));
    line("Image Effects Support: ", TrueFalse(g.supportsImageEffects));
    line("Instancing Support: ", TrueFalse(g.supportsInstancing));
    line("Location Service Support: ", TrueFalse(MachineInfo::supportsLocationService()));
    line("Motion Vectors Support: ", TrueFalse(g.supportsMotionVectors));
    line("Raw Shadow Depth Sampling Support: ", TrueFalse(g.supportsRawShadowDepthSampling));
    line("RenderToCubemap Support: ", TrueFalse(g.supportsRenderToCubemap));
    line("Shadows Support: ", TrueFalse(g.supportsShadows));
    line("Sparse Textures Support: ", TrueFalse(g.supportsSparseTextures));
    line("Vibration Support: ", TrueFalse(MachineInfo::supportsVibration()));
    Debug::Log(text.str());
}

int Utils::GetSystemIndex() {
    using tv::MachineInfo;
    const tv::GraphicsDeviceInfo& g = MachineInfo::graphics();
    // The search is case-sensitive and finds the name anywhere in the vendor text, so a longer
    // company name counts as well.
    const bool knownVendor = g.deviceVendor.find("NVIDIA") != std::string::npos ||
                             g.deviceVendor.find("ATI") != std::string::npos;
    // A plain sum without weights, so memory sizes and processor speed far outweigh the two flags
    // worth 1. For example, 1 + 16000 + 8 + 3000 + 1 + 8000 + 50 gives 27060.
    return (MachineInfo::deviceType() == tv::DeviceType::Desktop ? 1 : 0) +
           MachineInfo::systemMemorySize() + MachineInfo::processorCount() +
           MachineInfo::processorFrequency() + (knownVendor ? 1 : 0) + g.memorySizeMB +
           g.shaderLevel;
}

void Utils::ClearSomeMemory() {
    // Assets loaded through Resources stay cached for the whole run (scene files point at them);
    // the temporary render textures are what can go at once.
    tv::RenderTexture::CollectTemporaries(0);
}

void Utils::CopyTextToClipboard(const std::string& aString) {
    tv::Window::SetClipboardText(aString);
}
}  // namespace tabbyvale
