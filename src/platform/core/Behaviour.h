#pragma once
// A component that can be switched off: while disabled it gets no Start, Update, LateUpdate or
// OnGUI, and OnEnable/OnDisable follow the switch. Its routines keep running.

#include "platform/core/ClassMacros.h"
#include "platform/core/Component.h"

namespace tv {

class Behaviour : public Component {
    TV_CLASS(Behaviour, Component)

public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsEnabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace tv
