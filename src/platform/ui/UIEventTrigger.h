#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIEventReceiver.h"

namespace tv {

class GameObject;

// Forwards the pointer events of its object as messages by name to a target (this object
// when none is set): a background collider reporting hover, a button with extra handlers.
// An empty name sends nothing.
class UIEventTrigger : public Behaviour, public UIEventReceiver {
    TV_CLASS(UIEventTrigger, Behaviour)

public:
    Ref<GameObject> target;
    std::string onHoverOver;
    std::string onHoverOut;
    std::string onPress;
    std::string onRelease;
    std::string onClick;

    void OnHover(bool isOver) override;
    void OnPress(bool isDown) override;
    void OnClick() override;

private:
    void Send(const std::string& method) const;
};

}  // namespace tv
