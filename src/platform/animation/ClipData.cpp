/*
 * Turns clip JSON into a ClipData and back again. Parse hands the text to FromJson, which fills a
 * local clip track by track; ReadChannel and ReadKey check the numbers and small converters build
 * the vectors and rotations. The first error stops the reading with a message, and the caller's
 * clip is replaced only once everything has passed. ToJson writes the same layout, but with
 * rotations as quaternions, so a track read from "euler" comes back as "rotation".
 */
#include "platform/animation/ClipData.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

namespace tv {

namespace {

using nlohmann::json;

// Reads `count` finite numbers from a key array [t, a, b, ...] into out; false with a message.
bool ReadKey(const json& key, size_t count, float* out, std::string& why) {
    // The count includes the leading time, so a position key needs 4 numbers and a quaternion key
    // 5.
    if (!key.is_array() || key.size() != count) {
        why = "expected an array of " + std::to_string(count) + " numbers";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!key[i].is_number()) {
            why = "element " + std::to_string(i) + " is not a number";
            return false;
        }
        out[i] = key[i].get<float>();
        // JSON has no infinity, but a number such as 1e39 is valid JSON and too big for a float.
        if (!std::isfinite(out[i])) {
            why = "element " + std::to_string(i) + " is not finite";
            return false;
        }
    }
    return true;
}

// Reads one channel of a track into keys. A missing channel succeeds and leaves keys as they are,
// so an absent channel ends up as an empty list. The width leaves out the time and may be at most
// 4, since the buffer holds 5 floats; make gets a pointer just past the time.
template <class T, class Make>
bool ReadChannel(const json& track, const char* channel, size_t width, Make make,
                 std::vector<Keyframe<T>>& keys, std::string& why) {
    const auto it = track.find(channel);
    if (it == track.end()) return true;
    if (!it->is_array()) {
        why = std::string("\"") + channel + "\" is not an array of keys";
        return false;
    }
    float values[5];
    for (size_t i = 0; i < it->size(); ++i) {
        std::string keyWhy;
        if (!ReadKey((*it)[i], width + 1, values, keyWhy)) {
            why = std::string("\"") + channel + "\" key " + std::to_string(i) + ": " + keyWhy;
            return false;
        }
        // SampleKeys finds its key by binary search, so times must rise strictly. Times 0, 0.5,
        // 0.5 fail at key 2.
        if (!keys.empty() && values[0] <= keys.back().time) {
            why = std::string("\"") + channel + "\" key " + std::to_string(i) +
                  ": times must increase";
            return false;
        }
        keys.push_back({values[0], make(values + 1)});
    }
    return true;
}

// Five decimals are finer than anything a bone shows and keep clip files small.
double Rounded(float v) {
    // For example, 0.1234567 becomes 12345.67, rounds to 12346 and is written as 0.12346.
    return std::round(static_cast<double>(v) * 1e5) / 1e5;
}

json Vec3Keys(const std::vector<Keyframe<glm::vec3>>& keys) {
    json out = json::array();
    for (const auto& k : keys)
        out.push_back(
            {Rounded(k.time), Rounded(k.value.x), Rounded(k.value.y), Rounded(k.value.z)});
    return out;
}

}  // namespace

// A quaternion product turns by its rightmost factor first, so the order of qy * qx * qz matters.
// With (90, 0, 90) the x axis goes to y by the Z turn and then to z by the X turn; with X first it
// would end at y.
glm::quat QuaternionFromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

// Returns the first track with exactly this path, since FromJson accepts repeated paths. The
// pointer goes into the tracks vector and is invalid once that vector reallocates.
const BoneTrack* ClipData::FindTrack(std::string_view path) const {
    for (const auto& track : tracks)
        if (track.path == path) return &track;
    return nullptr;
}

// Looks only at the last key of each channel, which is the latest because keys are sorted.
// Starting from 0 gives 0 for a clip without keys and keeps the result from being negative.
float ClipData::LastKeyTime() const {
    float last = 0.0f;
    for (const auto& track : tracks) {
        if (!track.position.empty()) last = std::max(last, track.position.back().time);
        if (!track.rotation.empty()) last = std::max(last, track.rotation.back().time);
        if (!track.scale.empty()) last = std::max(last, track.scale.back().time);
    }
    return last;
}

bool ClipData::Parse(std::string_view text, ClipData& out, std::string& error,
                     std::string_view fallbackName) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value and is
    // reported through error.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "clip '" + std::string(fallbackName) + "': not valid JSON";
        return false;
    }
    return FromJson(doc, out, error, fallbackName);
}

bool ClipData::FromJson(const json& doc, ClipData& out, std::string& error,
                        std::string_view fallbackName) {
    ClipData parsed;
    ClipData* clip = &parsed;
    clip->name = std::string(fallbackName);
    // Takes the name at the moment of failure: errors found before "name" is read show the
    // fallback name, later ones the clip's own.
    const auto fail = [&](const std::string& why) {
        error = "clip '" + clip->name + "': " + why;
        return false;
    };
    if (!doc.is_object()) return fail("expected a JSON object");
    if (const auto it = doc.find("name"); it != doc.end()) {
        if (!it->is_string()) return fail("\"name\" is not a string");
        clip->name = it->get<std::string>();
    }
    if (const auto it = doc.find("wrapMode"); it != doc.end()) {
        // A wrapMode that isn't a string counts as unknown too, because calling get<std::string>
        // on it would throw.
        const auto mode = it->is_string() ? ParseWrapMode(it->get<std::string>()) : std::nullopt;
        if (!mode) return fail("unknown \"wrapMode\" " + it->dump());
        clip->wrapMode = *mode;
    }
    const auto tracks = doc.find("tracks");
    if (tracks != doc.end()) {
        if (!tracks->is_array()) return fail("\"tracks\" is not an array");
        for (size_t i = 0; i < tracks->size(); ++i) {
            const json& t = (*tracks)[i];
            const std::string where = "track " + std::to_string(i);
            if (!t.is_object()) return fail(where + " is not an object");
            const auto path = t.find("path");
            if (path == t.end() || !path->is_string())
                return fail(where + " has no \"path\" string");
            BoneTrack track;
            track.path = path->get<std::string>();
            const std::string at = where + " (" + track.path + ") ";
            // Both channels are read into track.rotation, so a track may have only one of them.
            if (t.contains("rotation") && t.contains("euler"))
                return fail(at + "has both \"rotation\" and \"euler\"");
            std::string why;
            const auto vec3 = [](const float* v) { return glm::vec3(v[0], v[1], v[2]); };
            const auto quat = [](const float* v) {
                // The file stores x, y, z, w while this glm constructor takes w first. The result
                // is scaled to unit length, so [t, 0, 0, 0, 2] gives w = 1, and four zeros give
                // the identity instead of a division by zero.
                const glm::quat q(v[3], v[0], v[1], v[2]);
                const float len = glm::length(q);
                return len > 0.0f ? q / len : glm::quat(1, 0, 0, 0);
            };
            const auto euler = [](const float* v) {
                return QuaternionFromEulerDegrees(glm::vec3(v[0], v[1], v[2]));
            };
            if (!ReadChannel(t, "position", 3, vec3, track.position, why) ||
                !ReadChannel(t, "rotation", 4, quat, track.rotation, why) ||
                !ReadChannel(t, "euler", 3, euler, track.rotation, why) ||
                !ReadChannel(t, "scale", 3, vec3, track.scale, why))
                return fail(at + why);
            clip->tracks.push_back(std::move(track));
        }
    }
    // Set before "length" is looked up, so it stays as the default. An explicit length may be
    // shorter or longer than the keys.
    clip->length = clip->LastKeyTime();
    if (const auto it = doc.find("length"); it != doc.end()) {
        // The type check has to come first, because get<float> throws on a value that is not a
        // number.
        if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < 0.0f)
            return fail("\"length\" is not a number of seconds");
        clip->length = it->get<float>();
    }
    out = std::move(parsed);
    return true;
}

json ClipData::ToJson() const {
    json out;
    out["name"] = name;
    out["length"] = Rounded(length);
    out["wrapMode"] = std::string(WrapModeName(wrapMode));
    json list = json::array();
    for (const auto& track : tracks) {
        json t;
        t["path"] = track.path;
        // Empty channels are left out, and ReadChannel takes a missing channel as an empty list.
        if (!track.position.empty()) t["position"] = Vec3Keys(track.position);
        if (!track.rotation.empty()) {
            json keys = json::array();
            for (const auto& k : track.rotation)
                keys.push_back({Rounded(k.time), Rounded(k.value.x), Rounded(k.value.y),
                                Rounded(k.value.z), Rounded(k.value.w)});
            t["rotation"] = keys;
        }
        if (!track.scale.empty()) t["scale"] = Vec3Keys(track.scale);
        list.push_back(std::move(t));
    }
    out["tracks"] = std::move(list);
    return out;
}

}  // namespace tv
