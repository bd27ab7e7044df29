#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/ClipData.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Object.h"

namespace tv {

// A clip asset: what Resources::Load<AnimationClip> returns and the Animation component plays.
class AnimationClip : public Object {
    TV_CLASS(AnimationClip, Object)

public:
    AnimationClip() = default;
    explicit AnimationClip(ClipData contents);

    ClipData data;

    float length() const { return data.length; }
    WrapMode wrapMode() const { return data.wrapMode; }

    static constexpr std::string_view kSuffix = ".anim.json";

    // The clip at a resource path ("BundleAssets/Shared/Animations/Cat/Walk1_Animation" ->
    // "<asset folder>/...Walk1_Animation.anim.json"), loaded once and kept. Null (logged once)
    // when there is no such file or it is not a clip.
    static AnimationClip* LoadResource(const std::string& resourcePath);

    // Null (with `error`) when the text is not a clip; named after the file when it names none.
    static std::unique_ptr<AnimationClip> Parse(std::string_view text, std::string& error,
                                                std::string_view fallbackName = {});
};

}  // namespace tv
