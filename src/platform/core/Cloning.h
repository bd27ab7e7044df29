#pragma once
// The copy behind Instantiate, also used by the scene loader for template instances.

namespace tv {

class GameObject;

// Copies the hierarchy with components and registered fields, references remapped into the
// copy. The copy is a root named like the original; callbacks follow the usual rules (at the
// end of the current construction scope). asTemplate makes template objects instead.
GameObject* CopyHierarchy(const GameObject* original, bool asTemplate);

}  // namespace tv
