/*
 * Finds the panel a transform belongs to by walking up its parents; the nearest wins, so a nested
 * panel overrides the outer one.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(UIPanel) {
    c.Field("depth", &UIPanel::depth);
    c.Field("alpha", &UIPanel::alpha);
}

UIPanel* UIPanel::Find(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent()) {
        if (auto* panel = t->gameObject()->GetComponent<UIPanel>()) return panel;
    }
    return nullptr;
}

}  // namespace tv
