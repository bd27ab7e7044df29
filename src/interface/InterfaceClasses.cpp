/*
 * Hands the class objects of the interface components to the class registry in one call. Each
 * component describes its own fields and methods in its own source with TV_DEFINE_CLASS; here only
 * the finished StaticClass() is passed on. The function keeps no state and returns nothing.
 */
#include "interface/InterfaceClasses.h"

#include "interface/AutoHide.h"
#include "interface/CameraFade.h"
#include "interface/CatSelectPanelScript.h"
#include "interface/CrowdScrollScript.h"
#include "interface/Destroy.h"
#include "interface/DressingPanelScript.h"
#include "interface/DressingRoomScript.h"
#include "interface/FollowPositionScript.h"
#include "interface/Hide.h"
#include "interface/HoldFade.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "interface/NarrowLift.h"
#include "interface/OptionsPanel.h"
#include "interface/PhotoCaption.h"
#include "interface/Retransform.h"
#include "interface/ScalerScript.h"
#include "interface/ScreenFit.h"
#include "interface/TextureScrollScript.h"
#include "platform/core/ClassRegistry.h"

namespace tabbyvale {
// The list is kept in alphabetical order, as are the includes above, so the two can be compared
// line by line. A component added to this group needs both its header and a Register line, and a
// renamed one has to be changed in both places.
void RegisterInterfaceClasses() {
    tv::ClassRegistry::Register(AutoHide::StaticClass());
    tv::ClassRegistry::Register(CameraFade::StaticClass());
    tv::ClassRegistry::Register(CatSelectPanelScript::StaticClass());
    tv::ClassRegistry::Register(CrowdScrollScript::StaticClass());
    tv::ClassRegistry::Register(Destroy::StaticClass());
    tv::ClassRegistry::Register(DressingPanelScript::StaticClass());
    tv::ClassRegistry::Register(DressingRoomScript::StaticClass());
    tv::ClassRegistry::Register(FollowPositionScript::StaticClass());
    tv::ClassRegistry::Register(Hide::StaticClass());
    tv::ClassRegistry::Register(HoldFade::StaticClass());
    tv::ClassRegistry::Register(InterfacePanelScript::StaticClass());
    tv::ClassRegistry::Register(InterfaceScript::StaticClass());
    tv::ClassRegistry::Register(NarrowLift::StaticClass());
    tv::ClassRegistry::Register(OptionsPanel::StaticClass());
    tv::ClassRegistry::Register(PhotoCaption::StaticClass());
    tv::ClassRegistry::Register(Retransform::StaticClass());
    tv::ClassRegistry::Register(ScalerScript::StaticClass());
    tv::ClassRegistry::Register(ScreenFit::StaticClass());
    tv::ClassRegistry::Register(TextureScrollScript::StaticClass());
}
}  // namespace tabbyvale
