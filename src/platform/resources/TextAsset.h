#pragma once
// A text file from the assets (configuration texts, tables).

#include <string>

#include "platform/core/ClassMacros.h"
#include "platform/core/Object.h"

namespace tv {

class TextAsset : public Object {
    TV_CLASS(TextAsset, Object)

public:
    TextAsset() = default;
    explicit TextAsset(std::string contents) : text_(std::move(contents)) {}

    const std::string& text() const { return text_; }
    // The same bytes, for binary files.
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

}  // namespace tv
