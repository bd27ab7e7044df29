/*
 * Each sample writes the unclamped blend of the two scales to the object's local scale.
 */
#include "platform/ui/TweenScale.h"

#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(TweenScale) {
    c.Field("from", &TweenScale::from);
    c.Field("to", &TweenScale::to);
}

void TweenScale::OnSample(float t) {
    transform()->SetLocalScale(LerpUnclamped(from, to, t));
}

}  // namespace tv
