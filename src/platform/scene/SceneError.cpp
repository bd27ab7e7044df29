/*
 * Builds the one-line message of a scene error and keeps its parts for separate reading.
 */
#include "platform/scene/SceneError.h"

namespace tv {

namespace {
// Empty parts are left out: a.json: object "Cat", field "layer": unknown layer.
std::string Describe(const std::string& file, const std::string& object, const std::string& field,
                     const std::string& message) {
    std::string text = file;
    if (!object.empty()) text += ": object \"" + object + "\"";
    if (!field.empty()) text += ", field \"" + field + "\"";
    return text + ": " + message;
}
}  // namespace

// The base is initialised before the members, so Describe reads the strings before they are moved.
SceneError::SceneError(std::string file, std::string object, std::string field, std::string message)
    : FatalError(Describe(file, object, field, message)),
      file_(std::move(file)),
      object_(std::move(object)),
      field_(std::move(field)),
      message_(std::move(message)) {}

}  // namespace tv
