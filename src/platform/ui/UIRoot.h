#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tv {

class UICamera;

// Flexible: one interface pixel per screen pixel, as long as the screen's height lies between
// minimumHeight and maximumHeight (beyond, the interface scales to stay within them).
// Constrained: the reference size manualWidth x manualHeight always fills the screen (by its
// height, or by its width on screens narrower than the reference when fitWidth is on).
enum class UIScaling { Flexible, Constrained };

template <class E>
struct EnumNames;
template <>
struct EnumNames<UIScaling> {
    static constexpr std::array<std::string_view, 2> names{"Flexible", "Constrained"};
};

// The top of an interface: it scales its object so that the interface camera below it (an
// orthographic size of 1) shows activeHeight interface pixels from the bottom of the screen to
// the top.
class UIRoot : public Behaviour {
    TV_CLASS(UIRoot, Behaviour)

public:
    UIRoot();
    ~UIRoot() override;

    UIScaling scalingStyle = UIScaling::Flexible;
    int minimumHeight = 320;
    int maximumHeight = 1536;
    int manualWidth = 1280;
    int manualHeight = 720;
    bool fitWidth = true;
    bool fitHeight = true;

    void SetFlexible(int aMinimumHeight, int aMaximumHeight);
    void SetConstrained(int aWidth, int aHeight);

    // Interface pixels from the bottom of the screen to its top.
    int activeHeight() const;
    int ActiveHeightFor(int screenWidth, int screenHeight) const;
    // Interface pixels per screen pixel.
    float pixelSizeAdjustment() const;
    // Applies the scale now (it is applied every frame).
    void UpdateScale();

    static const std::vector<UIRoot*>& list();

    void Awake() override;
    void Update() override;

private:
    // The interface cameras below, found again only when the hierarchy has changed.
    std::vector<UICamera*> cameras_;
    uint64_t camerasFoundAt_ = 0;
};

}  // namespace tv
