#pragma once

namespace tv {

// What the interface camera tells the components of the object under the pointer. Only
// enabled components of active objects hear it.
class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;
    virtual void OnHover(bool isOver) { (void)isOver; }
    virtual void OnPress(bool isDown) { (void)isDown; }
    virtual void OnClick() {}
};

}  // namespace tv
