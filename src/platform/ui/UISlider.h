#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {

class UIWidget;

// A bar: value 0 leaves the foreground empty, 1 fills it to its full width. The foreground
// keeps its left edge; its full width is the width it had when the slider woke (or fullWidth
// when that is set). A value written to the field directly shows from the next update.
class UISlider : public Behaviour {
    TV_CLASS(UISlider, Behaviour)

public:
    Ref<UIWidget> foregroundWidget;
    int fullWidth = 0;
    float value = 1.0f;

    // Clamped to 0..1; the foreground follows at once.
    void SetValue(float aValue);
    // Reapplies the value (after the foreground was changed elsewhere).
    void ForceUpdate();

    void Awake() override;
    void Update() override;

private:
    float applied_ = -1.0f;
};

}  // namespace tv
