/*
 * Starts a coroutine that waits out the configured time and then deactivates the object it sits
 * on.
 */
#include "interface/AutoHide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(AutoHide) {
    c.Field("time", &AutoHide::time);
}

void AutoHide::Start() {
    // Replaced before the coroutine starts, since HideLater reads the field.
    if (time == 0.0f) time = DEFAULT_TIME;
    StartCoroutine(HideLater());
}

tv::Coroutine AutoHide::HideLater() {
    co_await tv::WaitForSeconds{time};
    gameObject()->SetActive(false);
}
}  // namespace tabbyvale
