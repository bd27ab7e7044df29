#pragma once

namespace tabbyvale {
// Turns the engine's "Horizontal", "Vertical" and "Fire1" axes into key values, edge flags and
// quick-tap flags. Its owner calls Update once per frame.
class KeyInput {
public:
    // The longest press, in seconds of game time, that still counts as a tap.
    static constexpr float TAPTIME = 0.3f;
    // An axis beyond this counts as pressed.
    static constexpr float PRESS_THRESHOLD = 0.2f;

    void Update();
    // Zeroes the key values, the flags and the hold time; open tap windows stay open.
    void Reset();

    float leftRightKey = 0.0f;
    float updownKey = 0.0f;
    float actionKey = 0.0f;
    bool actionKeyUp = false;
    bool actionKeyDown = false;
    // True for the one frame in which a press shorter than TAPTIME ended.
    bool tappedUpKey = false;
    bool tappedDownKey = false;
    // How long down has been held, including the frame of release.
    float downKeyDownTime = 0.0f;

private:
    void pUpdateUpTap(float aPreviousUpDown, float aDeltaTime);
    void pUpdateDownTap(float aPreviousUpDown, float aDeltaTime);

    float pTapUpKeyDownTime = 0.0f;
    float pTapDownKeyDownTime = 0.0f;
};
}  // namespace tabbyvale
