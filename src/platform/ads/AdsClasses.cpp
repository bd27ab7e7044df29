/*
 * Registers the AdOverlay class with ClassRegistry when RegisterAdsClasses is called.
 */
#include "platform/ads/AdsClasses.h"

#include "platform/ads/AdOverlay.h"
#include "platform/core/ClassRegistry.h"

namespace tv {

void RegisterAdsClasses() {
    ClassRegistry::Register(AdOverlay::StaticClass());
}

}  // namespace tv
