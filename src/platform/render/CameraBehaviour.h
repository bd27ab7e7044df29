#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tv {

class RenderTexture;

// A behaviour on a camera's object that hears about that camera's rendering: before and after
// it, and (when HasImageEffect) as a full-screen post-process from source to destination.
class CameraBehaviour : public Behaviour {
    TV_CLASS(CameraBehaviour, Behaviour)
public:
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    // Post-processes write `destination` from `source` (null destination: the screen),
    // typically with Graphics::Blit.
    virtual bool HasImageEffect() const { return false; }
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination);
};

}  // namespace tv
