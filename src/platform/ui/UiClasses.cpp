/*
 * Enters the interface component classes, both the widget and tween family and the canvas family,
 * into ClassRegistry with one call. Each entry passes on what the component's StaticClass()
 * returns, so nothing is created, laid out or drawn here. The function keeps no state of its own
 * and is meant to run as one step.
 */
#include "platform/ui/UiClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/TweenWidth.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventTrigger.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RawImage.h"
#include "platform/ui/canvas/RectTransform.h"

namespace tv {

// A new interface component needs its include above as well as a line here. Naming each
// StaticClass() also gives the linker a reference to that class's code, which it could otherwise
// leave out when linking from a static library.
void RegisterUiClasses() {
    ClassRegistry::Register(Canvas::StaticClass());
    ClassRegistry::Register(CanvasScaler::StaticClass());
    ClassRegistry::Register(RawImage::StaticClass());
    ClassRegistry::Register(RectTransform::StaticClass());
    ClassRegistry::Register(TweenAlpha::StaticClass());
    ClassRegistry::Register(TweenWidth::StaticClass());
    ClassRegistry::Register(TweenColor::StaticClass());
    ClassRegistry::Register(TweenPosition::StaticClass());
    ClassRegistry::Register(TweenScale::StaticClass());
    ClassRegistry::Register(UIButton::StaticClass());
    ClassRegistry::Register(UICamera::StaticClass());
    ClassRegistry::Register(UIEventTrigger::StaticClass());
    ClassRegistry::Register(UILabel::StaticClass());
    ClassRegistry::Register(UIPanel::StaticClass());
    ClassRegistry::Register(UIRoot::StaticClass());
    ClassRegistry::Register(UISlider::StaticClass());
    ClassRegistry::Register(UISprite::StaticClass());
    ClassRegistry::Register(UITexture::StaticClass());
    ClassRegistry::Register(UITweener::StaticClass());
    ClassRegistry::Register(UIWidget::StaticClass());
}

}  // namespace tv
