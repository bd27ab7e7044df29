#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The photo's caption, filled each time the photo is shown: the cat's name and level on the
// label "Caption", and the medal row "Medals/Medal1".."Medal6" lit for each medal won on this
// tour and dimmed for the others.
class PhotoCaption : public tv::Behaviour {
    TV_CLASS(PhotoCaption, tv::Behaviour)

public:
    // "Tabby - Level 2"
    static std::string CaptionText(const std::string& aName, float aLevel);

    void OnEnable() override;
};
}  // namespace tabbyvale
