#include "platform/animation/AnimationClip.h"

#include "platform/core/Reflection.h"

namespace tv {

TV_REGISTER_CLASS(AnimationClip) {}

AnimationClip::AnimationClip(ClipData contents) : data(std::move(contents)) { SetName(data.name); }

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string& error,
                                                    std::string_view fallbackName) {
    ClipData contents;
    if (!ClipData::Parse(text, contents, error, fallbackName)) return nullptr;
    return std::make_unique<AnimationClip>(std::move(contents));
}

}  // namespace tv
