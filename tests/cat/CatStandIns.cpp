#include "cat/CatBehaviourFixture.h"

TV_REGISTER_CLASS(TestInteractiveobject) {}
TV_REGISTER_CLASS(TestDoor) {}
