/*
 * Hands the class objects of six framework classes to the platform's class registry, one call for
 * each. It must run before anything asks the registry for one of these classes by name.
 */
#include "framework/FrameworkClasses.h"

#include "framework/FPSCounter.h"
#include "framework/GameScript.h"
#include "framework/LevelScript.h"
#include "framework/LoaderScript.h"
#include "framework/MenuScript.h"
#include "framework/StartUpCode.h"
#include "platform/core/ClassRegistry.h"

namespace tabbyvale {
void RegisterFrameworkClasses() {
    tv::ClassRegistry::Register(FPSCounter::StaticClass());
    tv::ClassRegistry::Register(GameScript::StaticClass());
    tv::ClassRegistry::Register(LevelScript::StaticClass());
    tv::ClassRegistry::Register(LoaderScript::StaticClass());
    tv::ClassRegistry::Register(MenuScript::StaticClass());
    tv::ClassRegistry::Register(StartUpCode::StaticClass());
}
}  // namespace tabbyvale
