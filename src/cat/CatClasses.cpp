/*
 * Enters the cat classes in the class registry by handing it the static class description of each,
 * all from a single function that keeps no state of its own.
 */
#include "cat/CatClasses.h"

#include "cat/AnimationScript.h"
#include "cat/CatActions.h"
#include "cat/CatBasketScript.h"
#include "cat/CatScript.h"
#include "cat/CatVars.h"
#include "cat/CookieScript.h"
#include "cat/DestroyObject.h"
#include "cat/Door.h"
#include "cat/FoodBowlScript.h"
#include "cat/Interactiveobject.h"
#include "cat/LitterBoxScript.h"
#include "cat/MediKitScript.h"
#include "cat/MouseScript.h"
#include "cat/ObjectProperties.h"
#include "cat/SleepCue.h"
#include "cat/ToyCardboardBox.h"
#include "cat/ToyMouse.h"
#include "cat/ToyRubberDuck.h"
#include "cat/ToySneaker.h"
#include "cat/ToyWoolenBall.h"
#include "cat/WaterBowlScript.h"
#include "platform/core/ClassRegistry.h"

namespace tabbyvale {
// The calls run in alphabetical order, not in order of inheritance: CatBasketScript is registered
// before its base class Interactiveobject. A new cat class needs both its include above and a
// Register call here to enter the registry by this route, and keeping the two lists in the same
// order makes a forgotten entry easy to spot.
void RegisterCatClasses() {
    tv::ClassRegistry::Register(AnimationScript::StaticClass());
    tv::ClassRegistry::Register(CatActions::StaticClass());
    tv::ClassRegistry::Register(CatBasketScript::StaticClass());
    tv::ClassRegistry::Register(CatScript::StaticClass());
    tv::ClassRegistry::Register(CatVars::StaticClass());
    tv::ClassRegistry::Register(CookieScript::StaticClass());
    tv::ClassRegistry::Register(DestroyObject::StaticClass());
    tv::ClassRegistry::Register(Door::StaticClass());
    tv::ClassRegistry::Register(FoodBowlScript::StaticClass());
    tv::ClassRegistry::Register(Interactiveobject::StaticClass());
    tv::ClassRegistry::Register(LitterBoxScript::StaticClass());
    tv::ClassRegistry::Register(MediKitScript::StaticClass());
    tv::ClassRegistry::Register(MouseScript::StaticClass());
    tv::ClassRegistry::Register(ObjectProperties::StaticClass());
    tv::ClassRegistry::Register(SleepCue::StaticClass());
    tv::ClassRegistry::Register(ToyCardboardBox::StaticClass());
    tv::ClassRegistry::Register(ToyMouse::StaticClass());
    tv::ClassRegistry::Register(ToyRubberDuck::StaticClass());
    tv::ClassRegistry::Register(ToySneaker::StaticClass());
    tv::ClassRegistry::Register(ToyWoolenBall::StaticClass());
    tv::ClassRegistry::Register(WaterBowlScript::StaticClass());
}
}  // namespace tabbyvale
