#include "framework/Utils.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/crypto/Cipher.h"

namespace {

// Whole seconds or grid cells: not-a-number is 0, and the ends of the int range hold.
int TruncateToInt(double aValue) {
    if (std::isnan(aValue)) return 0;
    if (aValue >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (aValue <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(aValue);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int aDescriptor) : pDescriptor(aDescriptor) {}
    ~FileDescriptor() {
        if (pDescriptor >= 0) ::close(pDescriptor);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return pDescriptor; }
    // Closing can report a late write error, so it is checked where it matters.
    int Close() {
        const int result = ::close(pDescriptor);
        pDescriptor = -1;
        return result;
    }

private:
    int pDescriptor;
};

[[noreturn]] void ThrowSystemError(const std::string& aWhat, const std::filesystem::path& aPath) {
    throw std::system_error(errno, std::generic_category(), aWhat + " " + aPath.string());
}

}  // namespace

std::string Utils::ConvertTimeToStringMSS(int intTime) {
    return ConvertTimeToStringMSS(static_cast<float>(intTime * 0.001));
}

std::string Utils::ConvertTimeToStringMSS(float aTime) {
    if (std::isnan(aTime) || aTime < 0.0f) {
        return "0:00";
    }
    const int seconds = TruncateToInt(std::floor(aTime));
    if (seconds >= 600) {
        return "9:59";
    }
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string Utils::AddSeparatorInInt(int tInt, const std::string& aSeperator) {
    std::string text = std::to_string(tInt);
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
    const std::size_t end = anURL.find('/', start);
    std::string host =
        anURL.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (host.rfind("www.", 0) == 0) host.erase(0, 4);
    return host;
}

std::array<int, 2> Utils::GetGrid(const tv::Vector3& aPosition) {
    const auto round = [](float v) {
        return TruncateToInt(static_cast<double>(v) + (v < 0.0f ? -0.5 : 0.5));
    };
    return {round(aPosition.x), round(aPosition.z)};
}

bool Utils::GridsEqual(std::span<const int> aGridA, std::span<const int> aGridB) {
    return std::equal(aGridA.begin(), aGridA.end(), aGridB.begin(), aGridB.end());
}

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
        for (const std::uint8_t byte :
             tv::Cipher::RandomBytes(static_cast<std::size_t>(length) - text.size())) {
            if (byte >= 240) continue;
            text.push_back(kRandomStringAlphabet[byte % kRandomStringAlphabet.size()]);
        }
    }
    return text;
}

void Utils::CheckAndCreateDirectory(const std::filesystem::path& aFullPath) {
    if (!std::filesystem::exists(aFullPath)) {
        std::filesystem::create_directories(aFullPath);
    }
}

void Utils::WriteFileAtomically(const std::filesystem::path& aPath, std::string_view aContent) {
    const std::filesystem::path directory = aPath.has_parent_path() ? aPath.parent_path() : ".";
    const std::filesystem::path temporary = aPath.string() + ".tmp" + std::to_string(::getpid());
    {
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0) ThrowSystemError("cannot create", temporary);
        std::size_t written = 0;
        while (written < aContent.size()) {
            const ssize_t n =
                ::write(file.Get(), aContent.data() + written, aContent.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                const int error = errno;
                ::unlink(temporary.c_str());
                errno = error;
                ThrowSystemError("cannot write", temporary);
            }
            written += static_cast<std::size_t>(n);
        }
        if (::fsync(file.Get()) != 0 || file.Close() != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            errno = error;
            ThrowSystemError("cannot flush", temporary);
        }
    }
    if (::rename(temporary.c_str(), aPath.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        ThrowSystemError("cannot replace", aPath);
    }
    // The rename itself reaches the disk with the folder.
    FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());
}

std::string Utils::ReadTextFile(const std::filesystem::path& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Utils::ReadResourceText(const std::string& aResourcePath) {
    // Text assets are files of the asset folders, named without their extension.
    for (const char* root : {TV_GENERATED_ASSETS, TV_SOURCE_ASSETS}) {
        for (const char* extension : {".txt", ".json", ".bytes"}) {
            const std::filesystem::path file =
                std::filesystem::path(root) / (aResourcePath + extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) return ReadTextFile(file);
        }
    }
    return "";
}

// --- Scene searches ---

namespace {

tv::GameObject* FindInTree(tv::Transform* aTransform, std::string_view aName, bool anActiveOnly,
                           bool aContains) {
    tv::GameObject* object = aTransform->gameObject();
    if (anActiveOnly && !object->activeInHierarchy()) return nullptr;
    const bool matches =
        aContains ? object->name().find(aName) != std::string::npos : object->name() == aName;
    if (matches) return object;
    for (tv::Transform* child : aTransform->children()) {
        if (tv::GameObject* found = FindInTree(child, aName, anActiveOnly, aContains)) return found;
    }
    return nullptr;
}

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
    for (int step = 0;
         step < 15 && current->parent() && current->parent()->gameObject()->layer() == aLayer;
         ++step) {
        current = current->parent();
    }
    return current->gameObject();
}

tv::GameObject* Utils::FindTopParentWithTag(tv::GameObject* anObject, std::string_view aTag) {
    for (tv::Transform* current = anObject ? anObject->transform() : nullptr; current;
         current = current->parent()) {
        if (current->gameObject()->CompareTag(aTag)) return current->gameObject();
    }
    return anObject;
}

tv::Transform* Utils::Search(tv::Transform* target, std::string_view name) {
    if (!target) return nullptr;
    if (target->gameObject()->name() == name) return target;
    for (tv::Transform* child : target->children()) {
        if (tv::Transform* found = Search(child, name)) return found;
    }
    return nullptr;
}

tv::GameObject* Utils::CreateManagerObject(const std::string& aManagerClassName) {
    const std::string objectName = "_" + aManagerClassName;
    tv::GameObject* object = tv::GameObject::FindIncludingInactive(objectName);
    if (!object) object = tv::GameObject::Create(objectName);
    object->AddComponent(aManagerClassName);
    return object;
}
