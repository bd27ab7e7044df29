/*
 * Registers the service classes with tv::ClassRegistry in one call. HTMLHelper and its web
 * subclass are separate entries, and HTMLHelper::Initialize attaches the subclass by its class
 * name.
 */
#include "services/ServicesClasses.h"

#include "platform/core/ClassRegistry.h"
#include "services/AdNetworkClient.h"
#include "services/Advertisements.h"
#include "services/HTMLHelper.h"
#include "services/HTMLHelperWebGL.h"
#include "services/ThirdPartyAssets.h"

namespace tabbyvale {
void RegisterServicesClasses() {
    tv::ClassRegistry::Register(AdNetworkClient::StaticClass());
    tv::ClassRegistry::Register(Advertisements::StaticClass());
    tv::ClassRegistry::Register(HTMLHelper::StaticClass());
    tv::ClassRegistry::Register(HTMLHelperWebGL::StaticClass());
    tv::ClassRegistry::Register(ThirdPartyAssets::StaticClass());
}
}  // namespace tabbyvale
