/*
 * Brackets the OnGUI calls: collecting starts before them, drawing follows.
 */
#include "platform/gui/GUISystem.h"

#include "platform/gui/GUI.h"

namespace tv {

void GUISystem::OnGUIBegin() {
    GUI::BeginFrame();
}
void GUISystem::OnGUIEnd() {
    GUI::EndFrame();
}

}  // namespace tv
