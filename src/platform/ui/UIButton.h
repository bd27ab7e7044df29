#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIEventReceiver.h"

namespace tv {

class GameObject;
class UIWidget;

// A clickable widget: it tints its target widget while the pointer is over it or presses it,
// and on a click calls `functionName` by name on `target` (the handler can ask
// UICamera::currentObject() which button it was). Its collider must lie on a layer the
// interface camera sends events to. A disabled button is passed over by the pointer.
class UIButton : public Behaviour, public UIEventReceiver {
    TV_CLASS(UIButton, Behaviour)

public:
    Ref<GameObject> tweenTarget;  // the object whose widget is tinted; this object by default
    Color hover{0.88f, 0.78f, 0.59f, 1.0f};
    Color pressed{0.72f, 0.64f, 0.48f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;  // seconds of real time for a tint to settle
    Ref<GameObject> target;
    std::string functionName;

    // The widget's own colour, remembered at the start (tints multiply it).
    const Color& defaultColor() const { return default_; }
    void SetDefaultColor(const Color& color);

    void OnHover(bool isOver) override;
    void OnPress(bool isDown) override;
    void OnClick() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    UIWidget* Widget() const;
    void TintTo(const Color& color, bool instant);

    Color default_ = Color::white;
    Color from_ = Color::white;
    Color to_ = Color::white;
    float elapsed_ = 0.0f;
    bool hasDefault_ = false;
    bool over_ = false;
};

}  // namespace tv
