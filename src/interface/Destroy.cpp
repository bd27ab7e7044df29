/*
 * Lets an object remove itself when a method is called by name: both methods destroy the object
 * they sit on, one after DELAYED_SECONDS.
 */
#include "interface/Destroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(Destroy) {
    c.Method("DestroyMe", &Destroy::DestroyMe);
    c.Method("DestroyMeDelayed", &Destroy::DestroyMeDelayed);
}

void Destroy::DestroyMe() {
    tv::Object::Destroy(gameObject());
}

void Destroy::DestroyMeDelayed() {
    tv::Object::Destroy(gameObject(), DELAYED_SECONDS);
}
}  // namespace tabbyvale
