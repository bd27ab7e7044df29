/*
 * Tints a widget according to hover, press and enabled state, and sends a message on click. The
 * event methods choose a colour and call TintTo, which records the start and end of a fade; Update
 * then advances it using unscaled time. The resting colour is taken from the widget in Awake or
 * set through SetDefaultColor.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/UIWidget.h"

namespace tv {

TV_DEFINE_CLASS(UIButton) {
    c.Field("tweenTarget", &UIButton::tweenTarget);
    c.Field("hover", &UIButton::hover);
    c.Field("pressed", &UIButton::pressed);
    c.Field("disabledColor", &UIButton::disabledColor);
    c.Field("duration", &UIButton::duration);
    c.Field("target", &UIButton::target);
    c.Field("functionName", &UIButton::functionName);
}

UIWidget* UIButton::Widget() const {
    GameObject* object = tweenTarget.get() ? tweenTarget.get() : gameObject();
    return object->GetComponent<UIWidget>();
}

void UIButton::SetDefaultColor(const Color& color) {
    default_ = color;
    hasDefault_ = true;
    TintTo(color, true);
}

void UIButton::Awake() {
    if (const UIWidget* widget = Widget()) {
        default_ = widget->color;
        hasDefault_ = true;
    }
}

void UIButton::TintTo(const Color& color, bool instant) {
    UIWidget* widget = Widget();
    if (!widget) return;
    // The alpha belongs to whoever fades the widget; a tint only changes the colour.
    from_ = widget->color;
    to_ = Color(color.r, color.g, color.b, widget->color.a);
    elapsed_ = 0.0f;
    if (instant || duration <= 0.0f) {
        widget->color = to_;
        // Marks the fade as done, so Update leaves the widget alone.
        elapsed_ = duration;
    }
}

void UIButton::OnEnable() {
    if (hasDefault_) TintTo(over_ ? hover : default_, true);
}

void UIButton::OnDisable() {
    // Forgets the hover, so that enabling again starts from the resting colour.
    over_ = false;
    if (hasDefault_) TintTo(disabledColor, true);
}

void UIButton::OnHover(bool isOver) {
    over_ = isOver;
    TintTo(isOver ? hover : default_, false);
}

void UIButton::OnPress(bool isDown) {
    // On release the colour depends on whether the pointer is still over the button.
    TintTo(isDown ? pressed : (over_ ? hover : default_), false);
}

void UIButton::OnClick() {
    if (GameObject* receiver = target.get(); receiver && !functionName.empty()) {
        receiver->SendMessage(functionName);
    }
}

void UIButton::Update() {
    if (elapsed_ >= duration) return;
    UIWidget* widget = Widget();
    if (!widget) return;
    elapsed_ += Time::unscaledDeltaTime();
    const Color c = Color::Lerp(from_, to_, duration > 0.0f ? elapsed_ / duration : 1.0f);
    // Alpha is read afresh each frame, so a fade of the widget running at the same time is not
    // overwritten. With a duration of 0.2, 0.05 seconds in gives a quarter of the tint.
    widget->color = Color(c.r, c.g, c.b, widget->color.a);
}

}  // namespace tv
