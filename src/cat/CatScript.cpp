#include "cat/CatScript.h"

#include "cat/CatVars.h"
#include "cat/RegistryLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

TV_REGISTER_CLASS(CatScript) {
    c.Field("CatMaterial", &CatScript::CatMaterial);
}

void CatScript::Awake() {
    RegistryLinks::catScript = this;
    gameObject()->SetName(OBJECT_NAME);
    catVars = GetComponent<CatVars>();
}

void CatScript::SetCatVars() {
    catVars->SetCatVars();
}

void CatScript::VarsAfterAction(const std::string& tAction) {
    catVars->VarsAfterAction(tAction);
}

void CatScript::ResetCatVars(const std::string& tAction) {
    catVars->ResetCatVars(tAction);
}

void CatScript::RunNeedsTick() {
    perSecTimer -= tv::Time::deltaTime();
    if (perSecTimer <= 0.0f) {
        perSecTimer = 1.0f;
        VarsAfterAction(isSleeping ? "SleepPerSec" : "PerSec");
    }
}
