/*
 * Translates pointer events into named messages: each handler picks the name for its event and
 * Send delivers it.
 */
#include "platform/ui/UIEventTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(UIEventTrigger) {
    c.Field("target", &UIEventTrigger::target);
    c.Field("onHoverOver", &UIEventTrigger::onHoverOver);
    c.Field("onHoverOut", &UIEventTrigger::onHoverOut);
    c.Field("onPress", &UIEventTrigger::onPress);
    c.Field("onRelease", &UIEventTrigger::onRelease);
    c.Field("onClick", &UIEventTrigger::onClick);
}

// The target is looked up at each call, so without one the message goes to this object, and a
// changed target takes effect with the next event.
void UIEventTrigger::Send(const std::string& method) const {
    if (method.empty()) return;
    GameObject* receiver = target.get() ? target.get() : gameObject();
    receiver->SendMessage(method);
}

void UIEventTrigger::OnHover(bool isOver) {
    Send(isOver ? onHoverOver : onHoverOut);
}

void UIEventTrigger::OnPress(bool isDown) {
    Send(isDown ? onPress : onRelease);
}

void UIEventTrigger::OnClick() {
    Send(onClick);
}

}  // namespace tv
