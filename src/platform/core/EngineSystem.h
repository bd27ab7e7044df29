#pragma once
// A backend hooked into the frame (render, audio, physics, input, animation, UI). The engine calls
// every registered system at each phase, in registration order:
//
//   OnFrameStart        read input
//   (Start, Update, timed routines, delayed calls)
//   OnAfterUpdate       animation sampling
//   (LateUpdate)
//   OnAfterLateUpdate   physics trigger events
//   OnRender            render every camera by depth
//   OnGUIBegin, (OnGUI callbacks), OnGUIEnd
//   (end-of-frame routines)
//   OnEndOfFrame        show the frame, capture it
//   (deferred destruction, a requested scene load, then OnSceneLoaded)
//   OnShutdown          once, before the world is cleared

#include <string>
#include <string_view>

namespace tv {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual std::string_view Name() const = 0;

    virtual void OnStartup() {}
    virtual void OnFrameStart() {}
    virtual void OnAfterUpdate() {}
    virtual void OnAfterLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnGUIBegin() {}
    virtual void OnGUIEnd() {}
    virtual void OnEndOfFrame() {}
    virtual void OnSceneLoaded(const std::string& sceneName) { (void)sceneName; }
    virtual void OnShutdown() {}

    // A system that draws to a window; without one the engine runs headless.
    virtual bool IsRenderer() const { return false; }
};

}  // namespace tv
