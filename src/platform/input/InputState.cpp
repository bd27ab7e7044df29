/*
 * Turns a frame's events into key, pointer, text and axis state. Apply routes keys and pointer
 * buttons alike through SetKey into three bitsets: held_ lasts across frames, while down_ and up_
 * record this frame's changes until BeginFrame clears them. UpdateAxes must follow the events,
 * because it moves each smoothed value according to the keys and pointer travel at that moment.
 * Buttons are axes too, but their queries read the bitsets directly and do not depend on the
 * smoothing.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tv {

namespace {

// Relies on the codes from Mouse0 to Mouse2 being consecutive; callers check the button with
// ValidButton first.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool ValidButton(int button) {
    return button >= 0 && button <= 2;
}

// Lands exactly on the target instead of overshooting. From 0 to 1 with step 0.3 it gives 0.3,
// 0.6, 0.9, then 1. The step must not be negative.
float StepTowards(float value, float target, float step) {
    if (std::abs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

}  // namespace

InputState::InputState() {
    SetAxes(InputAxis::Defaults());
}

void InputState::SetAxes(std::vector<InputAxis> axes) {
    axes_.clear();
    for (InputAxis& axis : axes) axes_.push_back({std::move(axis), 0.0f});
}

// Guards the bitset indexing; code 0 is refused as well, so it never counts as a key.
bool InputState::Valid(KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < kKeyCodeCount;
}

void InputState::BeginFrame() {
    down_.reset();
    up_.reset();
    typed_.clear();
    // Taken before the frame's events, so pointerDelta covers all the moves of the frame together.
    pointerAtFrameStart_ = pointer_;
}

void InputState::SetSingleKey(KeyCode key, bool down) {
    const auto index = static_cast<std::size_t>(key);
    if (down) {
        if (held_[index]) return;  // key repeat
        held_[index] = true;
        down_[index] = true;
    } else {
        // Releasing a key that is not held reports nothing, so up_ is set only for a real change.
        if (!held_[index]) return;
        held_[index] = false;
        up_[index] = true;
    }
}

void InputState::SetKey(KeyCode key, bool down) {
    if (!Valid(key)) return;
    // Read before SetSingleKey changes it; otherwise a first press of Enter would look like a
    // repeat and add no line break.
    const bool wasHeld = held_[static_cast<std::size_t>(key)];
    SetSingleKey(key, down);
    // The alias has its own bits, so queries for either code see the press.
    if (const auto alias = KeyAlias(key)) SetSingleKey(*alias, down);
    // Text events leave Enter out; the typed text of a frame still has to show the line break.
    if (down && !wasHeld && (key == KeyCode::Return || key == KeyCode::KeypadEnter)) typed_ += '\n';
}

void InputState::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerMove:
            pointer_ = event.position;
            break;
        case InputEvent::Type::PointerPress:
            if (ValidButton(event.button)) SetKey(MouseKey(event.button), true);
            break;
        case InputEvent::Type::PointerRelease:
            if (ValidButton(event.button)) SetKey(MouseKey(event.button), false);
            break;
        case InputEvent::Type::KeyDown:
            SetKey(event.key, true);
            break;
        case InputEvent::Type::KeyUp:
            SetKey(event.key, false);
            break;
        case InputEvent::Type::Text:
            typed_ += event.text;
            break;
    }
}

void InputState::ReleaseAll() {
    // Aliases are released by their own held bits, so SetSingleKey is enough here. down_ is left
    // as it is.
    for (int code = 1; code < kKeyCodeCount; ++code) {
        if (held_[static_cast<std::size_t>(code)]) SetSingleKey(static_cast<KeyCode>(code), false);
    }
}

bool InputState::GetKey(KeyCode key) const {
    const auto index = static_cast<std::size_t>(key);
    return Valid(key) && (held_[index] || down_[index]);
}

bool InputState::GetKeyDown(KeyCode key) const {
    return Valid(key) && down_[static_cast<std::size_t>(key)];
}

bool InputState::GetKeyUp(KeyCode key) const {
    return Valid(key) && up_[static_cast<std::size_t>(key)];
}

// Typed characters imply a key, even when a script types text without naming the keys.
bool InputState::anyKey() const {
    return held_.any() || down_.any() || !typed_.empty();
}

bool InputState::anyKeyDown() const {
    return down_.any() || !typed_.empty();
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && GetKey(MouseKey(button));
}

bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && GetKeyDown(MouseKey(button));
}

bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && GetKeyUp(MouseKey(button));
}

// Names must match exactly, case included; with duplicates the first axis wins.
const InputState::AxisState& InputState::FindAxis(std::string_view name) const {
    for (const AxisState& state : axes_) {
        if (state.axis.name == name) return state;
    }
    throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup.");
}

bool InputState::AnyHeld(const std::vector<KeyCode>& keys) const {
    return std::any_of(keys.begin(), keys.end(), [this](KeyCode key) { return GetKey(key); });
}

float InputState::RawValue(const InputAxis& axis) const {
    // Pointer travel is not limited to the range -1 to 1, unlike the key value below, where
    // opposite keys held together cancel to 0.
    if (axis.pointerAxis >= 0) return pointerDelta()[axis.pointerAxis] * axis.pointerScale;
    return (AnyHeld(axis.positive) ? 1.0f : 0.0f) - (AnyHeld(axis.negative) ? 1.0f : 0.0f);
}

void InputState::UpdateAxes(float deltaTime) {
    // A negative step would make StepTowards move away from its target.
    const float dt = std::max(deltaTime, 0.0f);
    for (AxisState& state : axes_) {
        const float target = RawValue(state.axis);
        if (state.axis.pointerAxis >= 0) {
            // Travel is already a per-frame amount, so it is neither smoothed nor scaled by time.
            state.value = target;
        } else if (target != 0.0f) {
            // Going from 0.6 to the opposite key, the value restarts at 0 and with sensitivity 3
            // and dt 0.1 ends the frame at -0.3; without snap it would still be at 0.3.
            if (state.axis.snap && state.value * target < 0.0f) state.value = 0.0f;
            state.value = StepTowards(state.value, target, state.axis.sensitivity * dt);
        } else {
            state.value = StepTowards(state.value, 0.0f, state.axis.gravity * dt);
        }
    }
}

float InputState::GetAxis(std::string_view name) const {
    return FindAxis(name).value;
}

// Computed from the current keys and pointer, whereas GetAxis returns what the last UpdateAxes
// stored.
float InputState::GetAxisRaw(std::string_view name) const {
    return RawValue(FindAxis(name).axis);
}

bool InputState::GetButton(std::string_view name) const {
    const InputAxis& axis = FindAxis(name).axis;
    return AnyHeld(axis.positive) || AnyHeld(axis.negative);
}

// A button made of several keys goes down when the first of them does and up when the last
// one is let go.
bool InputState::GetButtonDown(std::string_view name) const {
    const InputAxis& axis = FindAxis(name).axis;
    bool wentDown = false;
    bool wasHeld = false;
    for (const auto* keys : {&axis.positive, &axis.negative}) {
        for (const KeyCode key : *keys) {
            const auto index = static_cast<std::size_t>(key);
            wentDown = wentDown || down_[index];
            // A key that did not go down this frame but is held, or came up, was already held when
            // the frame began. Clicking while left control is held therefore gives no new "Fire1"
            // press.
            wasHeld = wasHeld || (!down_[index] && (held_[index] || up_[index]));
        }
    }
    return wentDown && !wasHeld;
}

bool InputState::GetButtonUp(std::string_view name) const {
    const InputAxis& axis = FindAxis(name).axis;
    bool cameUp = false;
    bool stillHeld = false;
    for (const auto* keys : {&axis.positive, &axis.negative}) {
        for (const KeyCode key : *keys) {
            const auto index = static_cast<std::size_t>(key);
            cameUp = cameUp || up_[index];
            // Uses held_ and not GetKey, which also counts keys that went down this frame. A tap
            // within one frame thus reports both down and up.
            stillHeld = stillHeld || held_[index];
        }
    }
    return cameUp && !stillHeld;
}

}  // namespace tv
