/*
 * Registers the TestInteractiveobject class, with nothing in the registration body.
 */
#include "cat/CatBehaviourFixture.h"

using namespace tabbyvale;

TV_REGISTER_CLASS(TestInteractiveobject) {}
