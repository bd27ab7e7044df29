#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tv {

class Transform;

// Groups the widgets at and below its object: they draw (and take the pointer) by the panel's
// depth first and their own depth second, so a panel of higher depth lies over everything of
// a lower one. Its alpha multiplies into all of them.
class UIPanel : public Behaviour {
    TV_CLASS(UIPanel, Behaviour)

public:
    int depth = 0;
    float alpha = 1.0f;

    // The panel on this object or the nearest parent, or null.
    static UIPanel* Find(const Transform* transform);
};

}  // namespace tv
