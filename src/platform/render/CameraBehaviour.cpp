/*
 * Declares no reflected fields and gives OnRenderImage an empty default body.
 */
#include "platform/render/CameraBehaviour.h"

#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(CameraBehaviour) {}

void CameraBehaviour::OnRenderImage(RenderTexture*, RenderTexture*) {}

}  // namespace tv
