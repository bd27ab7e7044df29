#pragma once

#include <functional>
#include <vector>

namespace tabbyvale {
// What the game keeps outside its scene objects from frame to frame and from scene to scene.
// Each static holder (Scripts, Data, GameData, the cameras, adverts, screenshot tool, ...) keeps
// its fields in one Part of the game state, and its static members are references into that part,
// bound at compile time (constinit), so callers name them as plain static fields and no start-up
// order can reach one before it is bound. Reset() gives every part its state at program start.
class GameState {
public:
    // A holder's fields (static inline GameState::Part<State> pState;); it joins the reset when
    // it is made.
    template <class T>
    class Part {
    public:
        Part() {
            GameState::pAdopt([this] { value = T{}; });
        }
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

        T value;
    };

    // Every part as at program start; the signals lose their receivers. Call it with no scene
    // object left (tests clear the scene first): a live component would still point at what
    // the reset dropped.
    static void Reset();

private:
    static void pAdopt(std::function<void()> aReset);
    static std::vector<std::function<void()>>& pParts();
};
}  // namespace tabbyvale
