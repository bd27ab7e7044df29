/*
 * Samples three engine axes once per Update and turns their changes since the previous frame into
 * press, release and tap flags. The values left in the fields by the last call serve as the
 * "before" state, so they must be saved before the axes are read again. The two tap helpers then
 * run on the old and new vertical values and share the scaled frame time.
 */
#include "input/KeyInput.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace tabbyvale {
void KeyInput::Update() {
    const float tPreviousUpDown = updownKey;
    const float tPreviousAction = actionKey;

    leftRightKey = tv::Input::GetAxis("Horizontal");
    updownKey = tv::Input::GetAxis("Vertical");
    actionKey = tv::Input::GetAxis("Fire1");

    actionKeyUp = tPreviousAction > PRESS_THRESHOLD && actionKey <= PRESS_THRESHOLD;
    actionKeyDown = tPreviousAction <= PRESS_THRESHOLD && actionKey >= PRESS_THRESHOLD;

    // Tap flags last one frame: the helpers only ever set them, so they have to be cleared first.
    tappedUpKey = false;
    tappedDownKey = false;
    // Scaled time: taps and holds stand still while the game is paused.
    const float tDeltaTime = tv::Time::deltaTime();
    pUpdateUpTap(tPreviousUpDown, tDeltaTime);
    pUpdateDownTap(tPreviousUpDown, tDeltaTime);
}

void KeyInput::Reset() {
    // A key still held through a reset looks like a fresh press to the next Update, because the
    // stored values it compares with are now 0.
    downKeyDownTime = 0.0f;
    leftRightKey = 0.0f;
    updownKey = 0.0f;
    actionKey = 0.0f;
    actionKeyUp = false;
    actionKeyDown = false;
    tappedUpKey = false;
    tappedDownKey = false;
}

void KeyInput::pUpdateUpTap(float aPreviousUpDown, float aDeltaTime) {
    // The window shrinks before the release is tested. With frames of 0.125 s, a release two
    // frames after the press leaves 0.3 - 0.25 = 0.05 and is a tap; after three frames nothing is
    // left.
    if (pTapUpKeyDownTime > 0.0f) {
        pTapUpKeyDownTime -= aDeltaTime;
    }
    if (aPreviousUpDown > PRESS_THRESHOLD) {
        if (updownKey <= PRESS_THRESHOLD && pTapUpKeyDownTime > 0.0f) {
            tappedUpKey = true;
        }
    } else if (updownKey > PRESS_THRESHOLD) {
        pTapUpKeyDownTime = TAPTIME;
    }
}

void KeyInput::pUpdateDownTap(float aPreviousUpDown, float aDeltaTime) {
    if (pTapDownKeyDownTime > 0.0f) {
        pTapDownKeyDownTime -= aDeltaTime;
    }
    if (aPreviousUpDown < -PRESS_THRESHOLD) {
        if (updownKey >= -PRESS_THRESHOLD && pTapDownKeyDownTime > 0.0f) {
            tappedDownKey = true;
        }
        // Counting starts the frame after the press and still runs in the release frame, so the
        // full hold can be read there; the next idle frame zeroes it.
        downKeyDownTime += aDeltaTime;
    } else {
        if (updownKey < -PRESS_THRESHOLD) {
            pTapDownKeyDownTime = TAPTIME;
        }
        downKeyDownTime = 0.0f;
    }
}
}  // namespace tabbyvale
