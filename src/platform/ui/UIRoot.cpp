/*
 * Scales the interface so that its active height in interface pixels always fills the two world
 * units its cameras show. The scaling style and the screen size give that height, and UpdateScale
 * applies it on Awake, on each Update and at once after a setter, so a resized window is followed
 * by the next update.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UICamera.h"

namespace tv {

TV_DEFINE_CLASS(UIRoot) {
    c.Field("scalingStyle", &UIRoot::scalingStyle);
    c.Field("minimumHeight", &UIRoot::minimumHeight);
    c.Field("maximumHeight", &UIRoot::maximumHeight);
    c.Field("manualWidth", &UIRoot::manualWidth);
    c.Field("manualHeight", &UIRoot::manualHeight);
    c.Field("fitWidth", &UIRoot::fitWidth);
    c.Field("fitHeight", &UIRoot::fitHeight);
}

namespace {
std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> all;
    return all;
}
}  // namespace

UIRoot::UIRoot() {
    Roots().push_back(this);
}

UIRoot::~UIRoot() {
    std::erase(Roots(), this);
}

const std::vector<UIRoot*>& UIRoot::list() {
    return Roots();
}

void UIRoot::SetFlexible(int aMinimumHeight, int aMaximumHeight) {
    scalingStyle = UIScaling::Flexible;
    minimumHeight = aMinimumHeight;
    maximumHeight = aMaximumHeight;
    UpdateScale();
}

void UIRoot::SetConstrained(int aWidth, int aHeight) {
    scalingStyle = UIScaling::Constrained;
    manualWidth = aWidth;
    manualHeight = aHeight;
    UpdateScale();
}

int UIRoot::ActiveHeightFor(int screenWidth, int screenHeight) const {
    const int screen = std::max(screenHeight, 1);
    if (scalingStyle == UIScaling::Flexible) {
        const int low = std::max(minimumHeight, 1);
        // Raised to the lower limit if below it, as std::clamp needs ordered bounds. With limits
        // 720 and 1080, a screen of 1440 gives 1080 and one of 600 gives 720.
        const int high = std::max(maximumHeight, low);
        return std::clamp(screen, low, high);
    }
    const int height = std::max(manualHeight, 1);
    if (!fitWidth) return height;
    const float screenAspect =
        static_cast<float>(std::max(screenWidth, 1)) / static_cast<float>(screen);
    const float referenceAspect =
        static_cast<float>(std::max(manualWidth, 1)) / static_cast<float>(height);
    // A screen narrower than the reference shows the whole reference width and more height.
    if (!fitHeight || screenAspect < referenceAspect) {
        // Reference 1280 by 720 on a square screen: 1280 / 1 gives a height of 1280. On a 16:9
        // screen with both fits on, the height stays 720.
        return std::max(
            1, static_cast<int>(std::lround(static_cast<float>(manualWidth) / screenAspect)));
    }
    return height;
}

int UIRoot::activeHeight() const {
    return ActiveHeightFor(Screen::width(), Screen::height());
}

float UIRoot::pixelSizeAdjustment() const {
    // Interface pixels per screen pixel: 720 active on a 1440 screen gives 0.5.
    return static_cast<float>(activeHeight()) / static_cast<float>(std::max(Screen::height(), 1));
}

void UIRoot::UpdateScale() {
    // An active height of 720 gives 2 / 720 per pixel, so 720 pixels span two units. The height is
    // at least 1, so the division is sound.
    const float s = 2.0f / static_cast<float>(activeHeight());
    transform()->SetLocalScale(Vector3(s, s, s));
    // The cameras of this interface show two world units from bottom to top.
    const uint64_t version = World::Get().HierarchyVersionOf(gameObject());
    // Searching the children is repeated only when the hierarchy version changes; the camera size
    // below is set every time.
    if (camerasFoundAt_ != version) {
        cameras_ = gameObject()->GetComponentsInChildren<UICamera>(true);
        camerasFoundAt_ = version;
    }
    for (UICamera* events : cameras_) {
        if (Camera* cam = events->camera()) cam->orthographicSize = 1.0f;
    }
}

void UIRoot::Awake() {
    UpdateScale();
}

void UIRoot::Update() {
    UpdateScale();
}

}  // namespace tv
