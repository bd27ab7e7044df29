#pragma once
// A local stand-in for the advertising network: the calls a game makes of such a network and
// the callbacks it gets back. Adverts are placeholders drawn over the game by the network's own
// scene object ("AdNetwork"), which also delivers every callback on the main thread during the
// frame. Answers come after AdNetworkSettings::cacheDelay of real time; an advert closes by
// itself after advertLength, on its close button, or on a click anywhere else on it. Like a
// real network's advert it covers the game's input too: while it is up, and until the finger
// that closed it is lifted, the game sees no keys, presses or releases.

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdErrors.h"
#include "platform/ads/AdLocation.h"
#include "platform/ads/AdNetworkEvents.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/render/Rect.h"

namespace tv {

enum class AdKind { Interstitial, RewardedVideo };

struct AdPurchase {
    std::string title, description, price, currency, productId, purchaseData, purchaseSignature;
};

class AdNetwork {
public:
    struct Advert {
        AdKind kind;
        AdLocation location;
        double shownAt;  // real time
    };

    // Makes the network's scene object (kept across scene loads) once; didInitialize follows.
    static void Create();
    static bool created();

    // With automatic caching, an advert that has closed is replaced by a new one at its location.
    static void SetAutoCacheAds(bool anAutoCache);
    static bool autoCacheAds();
    static void SetConsent(AdConsent aConsent);
    static std::optional<AdConsent> consent();

    // Answers later with didCache... or didFailToLoad...; nothing new when one is already cached
    // or loading there.
    static void CacheInterstitial(const AdLocation& aLocation);
    static bool HasInterstitial(const AdLocation& aLocation);
    // Shows the cached advert in the next frame, or loads one first; a load that fails reports
    // didFailToLoad... and shows nothing. A show while an advert is on screen fails the same way.
    static void ShowInterstitial(const AdLocation& aLocation);
    static void CacheRewardedVideo(const AdLocation& aLocation);
    static bool HasRewardedVideo(const AdLocation& aLocation);
    static void ShowRewardedVideo(const AdLocation& aLocation);

    static void TrackInAppPurchase(const std::string& aTitle, const std::string& aDescription,
                                   const std::string& aPrice, const std::string& aCurrency,
                                   const std::string& aProductId, const std::string& aPurchaseData,
                                   const std::string& aPurchaseSignature);
    static const std::vector<AdPurchase>& purchases();

    static AdNetworkEvents& events();
    static AdNetworkSettings& settings();

    // The advert on screen, if any.
    static const std::optional<Advert>& showing();
    // Where the advert and its close button are, in GUI coordinates (origin top left).
    static Rect advertRect();
    static Rect closeButtonRect();
    // What the player can do to an advert on screen.
    static void PressClose();
    static void ClickAdvert();
    // Callbacks waiting for their time.
    static size_t pendingCount();

    // The network object's side: every frame, then during the GUI phase.
    static void Update();
    static void Draw();

    // As before Create, with the default settings and no subscribers (tests).
    static void Reset();
};

}  // namespace tv
