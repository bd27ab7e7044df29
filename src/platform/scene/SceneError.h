#pragma once
// A scene or template file that cannot be built. Names the file, the object and the field;
// the program reports it and exits with status 2.

#include <string>

#include "platform/core/FatalError.h"

namespace tv {

class SceneError : public FatalError {
public:
    SceneError(std::string file, std::string object, std::string field, std::string message);

    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::string object_;
    std::string field_;
    std::string message_;
};

}  // namespace tv
