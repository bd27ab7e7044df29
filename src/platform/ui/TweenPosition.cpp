/*
 * Each sample interpolates between the two end points without clamping t and writes the result to
 * the transform, in world or local space.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(TweenPosition) {
    c.Field("from", &TweenPosition::from);
    c.Field("to", &TweenPosition::to);
    c.Field("worldSpace", &TweenPosition::worldSpace);
}

void TweenPosition::OnSample(float t) {
    const Vector3 p = LerpUnclamped(from, to, t);
    if (worldSpace)
        transform()->SetPosition(p);
    else
        transform()->SetLocalPosition(p);
}

}  // namespace tv
