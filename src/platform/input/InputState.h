#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputAxis.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace tv {

// What the player is doing this frame: keys and pointer buttons held, gone down and come up,
// the pointer position, the typed characters and the axes. A frame is BeginFrame, the frame's
// events in order, then UpdateAxes.
//
// A key counts as held during a frame in which it went down, even if it came up again before
// the frame ended, so a quick tap is never invisible to GetKey.
class InputState {
public:
    InputState();

    void BeginFrame();
    void Apply(const InputEvent& event);
    void UpdateAxes(float deltaTime);
    // Lets go of everything (focus lost, a replay taking over), reporting the releases.
    void ReleaseAll();

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    const std::string& inputString() const { return typed_; }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return pointer_; }
    glm::vec2 pointerDelta() const { return pointer_ - pointerAtFrameStart_; }

    // Unknown axis names throw std::invalid_argument, like unknown key names.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    void SetAxes(std::vector<InputAxis> axes);

private:
    using KeySet = std::bitset<kKeyCodeCount>;

    struct AxisState {
        InputAxis axis;
        float value = 0.0f;
    };

    static bool Valid(KeyCode key);
    void SetKey(KeyCode key, bool down);
    void SetSingleKey(KeyCode key, bool down);
    const AxisState& FindAxis(std::string_view name) const;
    float RawValue(const InputAxis& axis) const;
    bool AnyHeld(const std::vector<KeyCode>& keys) const;

    KeySet held_;
    KeySet down_;
    KeySet up_;
    std::string typed_;
    glm::vec2 pointer_{0.0f};
    glm::vec2 pointerAtFrameStart_{0.0f};
    std::vector<AxisState> axes_;
};

}  // namespace tv
