/*
 * Simulates an advertising network on one process-wide State. Requests put delayed actions in a
 * queue, and Update, driven every frame by AdOverlay, runs those that are due: loads resolve there
 * and adverts go up. A slot, meaning a kind at a location, goes from loading to cached, or
 * straight to the screen if a show was asked for. Present puts an advert up, Update handles its
 * input and its time limit, and End takes it down, reports it and may start the next load. Draw
 * only reads the state.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace tv {

namespace {

using Slot = std::pair<AdKind, AdLocation>;

struct Pending {
    double due;  // real time
    std::function<void()> action;
};

struct State {
    bool created = false;
    Ref<GameObject> host;
    bool autoCache = false;
    std::optional<AdConsent> consent;
    AdNetworkSettings settings;
    AdNetworkEvents events;
    // Slots with an advert ready. Show takes a slot out, and Present puts it back if the game
    // declines.
    std::set<Slot> cached;
    // Slots whose load is still in the queue; a second request for one of them joins that load.
    std::set<Slot> loading;
    // Slots to present once loaded. Being a set, it turns several shows during one load into a
    // single advert.
    std::set<Slot> showWhenLoaded;
    std::vector<Pending> queue;
    std::optional<AdNetwork::Advert> showing;
    // The player's finger went down on the advert and has not come up yet.
    bool pointerTaken = false;
    std::vector<AdPurchase> purchases;
};

// Built on first use. Reset assigns to this same object, so references to it stay valid.
State& S() {
    static State state;
    return state;
}

double Now() {
    return Time::realtimeAsDouble();
}

// Even with no delay the action waits for an Update, so callers never get an answer inside their
// own call.
void Later(double aDelay, std::function<void()> anAction) {
    S().queue.push_back(Pending{Now() + aDelay, std::move(anAction)});
}

void ReportLoadFailure(const Slot& aSlot, AdImpressionError anError) {
    AdNetworkEvents& e = S().events;
    if (aSlot.first == AdKind::Interstitial) {
        e.didFailToLoadInterstitial.Invoke(aSlot.second, anError);
    } else {
        e.didFailToLoadRewardedVideo.Invoke(aSlot.second, anError);
    }
}

// The slot is not in cached at this point: Show removed it, or the load came straight here.
void Present(const Slot& aSlot) {
    State& s = S();
    AdNetworkEvents& e = s.events;
    const bool interstitial = aSlot.first == AdKind::Interstitial;
    // Without subscribers Invoke gives an empty optional, which counts as yes.
    const bool wanted = (interstitial ? e.shouldDisplayInterstitial.Invoke(aSlot.second)
                                      : e.shouldDisplayRewardedVideo.Invoke(aSlot.second))
                            .value_or(true);
    if (!wanted) {
        // The game said no: the advert stays for the next show.
        s.cached.insert(aSlot);
        return;
    }
    // Checked again because two shows can be queued before either advert is up: both pass the test
    // in Show, and the second ends here.
    if (s.showing) {
        ReportLoadFailure(aSlot, AdImpressionError::TooManyConnections);
        return;
    }
    if (!interstitial) e.willDisplayVideo.Invoke(aSlot.second);
    // Set before the display callbacks, so their handlers already find this advert in showing().
    s.showing = AdNetwork::Advert{aSlot.first, aSlot.second, Now()};
    Log::Info("[AdNetwork] Showing a placeholder {} at {}",
              interstitial ? "interstitial" : "rewarded video", aSlot.second.ToString());
    if (interstitial) {
        e.didDisplayInterstitial.Invoke(aSlot.second);
    } else {
        e.didDisplayRewardedVideo.Invoke(aSlot.second);
    }
}

void Load(const Slot& aSlot, bool aThenShow) {
    State& s = S();
    // Comes before the loading test so that a show can join a running cache load. With the default
    // delay of 0.5 s, a cache at 0.0 and a show at 0.2 present the advert at 0.5, not 0.7.
    if (aThenShow) s.showWhenLoaded.insert(aSlot);
    if (s.loading.contains(aSlot)) return;
    s.loading.insert(aSlot);
    // The delay is fixed at the request, but the failure settings are read when the answer is due.
    Later(s.settings.cacheDelay, [aSlot] {
        State& st = S();
        // Both marks go before any callback runs, so a handler may request the same slot again and
        // get a new load.
        st.loading.erase(aSlot);
        const bool show = st.showWhenLoaded.erase(aSlot) > 0;
        if (st.settings.loadErrors) {
            ReportLoadFailure(aSlot, AdImpressionError::NetworkFailure);
        } else if (!st.settings.fillAvailable) {
            ReportLoadFailure(aSlot, AdImpressionError::NoAdFound);
        } else if (show) {
            Present(aSlot);
        } else {
            // Stored before the callback, so a handler that asks whether an advert is ready hears
            // yes.
            st.cached.insert(aSlot);
            if (aSlot.first == AdKind::Interstitial) {
                st.events.didCacheInterstitial.Invoke(aSlot.second);
            } else {
                st.events.didCacheRewardedVideo.Invoke(aSlot.second);
            }
        }
    });
}

void Cache(const Slot& aSlot) {
    if (S().cached.contains(aSlot)) return;
    Load(aSlot, false);
}

void Show(const Slot& aSlot) {
    State& s = S();
    if (s.showing) {
        Later(0.0, [aSlot] { ReportLoadFailure(aSlot, AdImpressionError::TooManyConnections); });
        return;
    }
    // Taking the advert out now means a second show before the next Update loads another one
    // instead of using this one twice.
    if (s.cached.erase(aSlot) > 0) {
        Later(0.0, [aSlot] { Present(aSlot); });
    } else {
        Load(aSlot, true);
    }
}

// A full-screen advert takes everything the player does while it is up, and the release of the
// tap that closed it: a tap on its close button must not also press the game's button beneath.
// The network's object is made at start-up, before any scene object that reads the pointer, so
// it updates first in the frame and the others find the frame's input already gone.
void TakeInput() {
    State& s = S();
    // While this is set, Update keeps taking input even after the advert has gone. The first call
    // that finds the button up clears it.
    s.pointerTaken = Input::GetMouseButton(0);
    Input::state().BeginFrame();
}

// The close button and the time limit both count as Closed.
enum class Ending { Closed, Clicked };

void End(Ending anEnding) {
    State& s = S();
    if (!s.showing) return;
    // Copied because the reset destroys the original. The reset comes before the callbacks so that
    // a handler can show another advert without being refused.
    const AdNetwork::Advert advert = *s.showing;
    s.showing.reset();
    AdNetworkEvents& e = s.events;
    const bool interstitial = advert.kind == AdKind::Interstitial;
    // One click or close callback comes first, then the dismissal.
    if (s.settings.reportClosing) {
        if (anEnding == Ending::Clicked) {
            (interstitial ? e.didClickInterstitial : e.didClickRewardedVideo)
                .Invoke(advert.location);
        } else {
            (interstitial ? e.didCloseInterstitial : e.didCloseRewardedVideo)
                .Invoke(advert.location);
        }
        (interstitial ? e.didDismissInterstitial : e.didDismissRewardedVideo)
            .Invoke(advert.location);
    }
    // Runs after the callbacks; if a handler has already requested this slot, no second load is
    // queued.
    if (s.autoCache) Cache({advert.kind, advert.location});
}

GUIStyle Style(int aFontSize, TextAnchor anAlignment, Color aBackground) {
    GUIStyle style;
    style.fontSize = aFontSize;
    style.alignment = anAlignment;
    style.backgroundColor = aBackground;
    style.textColor = Color::white;
    return style;
}

}  // namespace

void AdNetwork::Create() {
    State& s = S();
    // Tested apart from created, so a later call replaces a lost host without announcing
    // initialization twice.
    if (!s.host) {
        GameObject* const host = GameObject::Create("AdNetwork");
        host->AddComponent<AdOverlay>();
        Object::DontDestroyOnLoad(host);
        s.host = host;
    }
    if (s.created) return;
    s.created = true;
    // Handlers subscribed after Create but before the next Update still hear this.
    Later(0.0, [] { S().events.didInitialize.Invoke(true); });
}

bool AdNetwork::created() {
    return S().created;
}

void AdNetwork::SetAutoCacheAds(bool anAutoCache) {
    S().autoCache = anAutoCache;
}

bool AdNetwork::autoCacheAds() {
    return S().autoCache;
}

void AdNetwork::SetConsent(AdConsent aConsent) {
    S().consent = aConsent;
}

std::optional<AdConsent> AdNetwork::consent() {
    return S().consent;
}

void AdNetwork::CacheInterstitial(const AdLocation& aLocation) {
    Cache({AdKind::Interstitial, aLocation});
}

bool AdNetwork::HasInterstitial(const AdLocation& aLocation) {
    return S().cached.contains({AdKind::Interstitial, aLocation});
}

void AdNetwork::ShowInterstitial(const AdLocation& aLocation) {
    Show({AdKind::Interstitial, aLocation});
}

void AdNetwork::CacheRewardedVideo(const AdLocation& aLocation) {
    Cache({AdKind::RewardedVideo, aLocation});
}

bool AdNetwork::HasRewardedVideo(const AdLocation& aLocation) {
    return S().cached.contains({AdKind::RewardedVideo, aLocation});
}

void AdNetwork::ShowRewardedVideo(const AdLocation& aLocation) {
    Show({AdKind::RewardedVideo, aLocation});
}

void AdNetwork::TrackInAppPurchase(const std::string& aTitle, const std::string& aDescription,
                                   const std::string& aPrice, const std::string& aCurrency,
                                   const std::string& aProductId, const std::string& aPurchaseData,
                                   const std::string& aPurchaseSignature) {
    S().purchases.push_back(AdPurchase{aTitle, aDescription, aPrice, aCurrency, aProductId,
                                       aPurchaseData, aPurchaseSignature});
}

// This is the live list: a later TrackInAppPurchase may move its elements, and Reset empties it.
const std::vector<AdPurchase>& AdNetwork::purchases() {
    return S().purchases;
}

AdNetworkEvents& AdNetwork::events() {
    return S().events;
}

AdNetworkSettings& AdNetwork::settings() {
    return S().settings;
}

// Refers to the live state, which End empties; copy the advert to keep it longer.
const std::optional<AdNetwork::Advert>& AdNetwork::showing() {
    return S().showing;
}

Rect AdNetwork::advertRect() {
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height()));
}

Rect AdNetwork::closeButtonRect() {
    const Rect screen = advertRect();
    // The 48 minimum applies when the shorter side is under 600. At 1280 x 720 the size is 57.6
    // and the margin 14.4, so the button starts at x 1208, y 14.4.
    const float size = std::max(48.0f, 0.08f * std::min(screen.width, screen.height));
    const float margin = size * 0.25f;
    return Rect(screen.width - size - margin, margin, size, size);
}

void AdNetwork::PressClose() {
    End(Ending::Closed);
}

void AdNetwork::ClickAdvert() {
    State& s = S();
    if (!s.showing) return;
    // Reported in addition to the click callbacks and ahead of them, while the advert still counts
    // as showing.
    if (s.settings.clickRecordErrors) {
        s.events.didFailToRecordClick.Invoke(s.showing->location, AdClickError::Internal);
    }
    End(Ending::Clicked);
}

size_t AdNetwork::pendingCount() {
    return S().queue.size();
}

void AdNetwork::Update() {
    State& s = S();
    const double now = Now();
    // The frame's input came in before this: an advert that appears below was not on screen
    // when the player acted, so that input still belongs to the game.
    const bool covered = s.showing.has_value();
    // Only what is due now; answers queued by the handlers wait for the next frame.
    std::vector<Pending> due;
    // Due actions leave the queue before any of them runs, because they may call Later, and
    // growing the vector during the walk would invalidate it.
    std::erase_if(s.queue, [&](Pending& p) {
        if (p.due > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) p.action();

    // Skips an advert that appeared in this frame and one that a handler has just ended. A press
    // held over from an earlier advert is still withheld from the game.
    if (!covered || !s.showing) {
        if (s.pointerTaken) TakeInput();
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 pointer = Input::mousePosition();
        // The pointer's y counts from the bottom and GUI's from the top: on a 720-high screen, 700
        // becomes 20, within the close button's height.
        const Vector2 gui(pointer.x, static_cast<float>(Screen::height()) - pointer.y);
        // Must be tested first, since the advert's rectangle covers the whole screen, button
        // included.
        if (closeButtonRect().Contains(gui)) {
            TakeInput();
            PressClose();
            return;
        }
        if (advertRect().Contains(gui)) {
            TakeInput();
            ClickAdvert();
            return;
        }
    }
    // Frames without a press are withheld from the game too.
    TakeInput();
    if (now - s.showing->shownAt >= s.settings.advertLength) {
        // Only playing to the end earns the reward; closing or clicking early skips it. It is
        // reported before the close callbacks, while the advert is still showing.
        if (s.showing->kind == AdKind::RewardedVideo) {
            s.events.didCompleteRewardedVideo.Invoke(s.showing->location, s.settings.reward);
        }
        End(Ending::Closed);
    }
}

void AdNetwork::Draw() {
    const State& s = S();
    if (!s.showing) return;
    // These are shared by all GUI drawing, so they are put back at the end.
    const int depthBefore = GUI::depth;
    const Color colorBefore = GUI::color;
    // Lower depths draw on top: above anything the game draws.
    GUI::depth = -100000;
    GUI::color = Color::white;

    const Rect screen = advertRect();
    const bool rewarded = s.showing->kind == AdKind::RewardedVideo;
    GUI::Box(screen, "", Style(14, TextAnchor::MiddleCenter, Color(0.08f, 0.1f, 0.16f, 1.0f)));
    const float h = screen.height;
    GUI::Label(
        Rect(0.0f, h * 0.3f, screen.width, h * 0.15f), "ADVERTISEMENT",
        Style(std::max(24, static_cast<int>(h * 0.09f)), TextAnchor::MiddleCenter, Color::clear));
    GUI::Label(
        Rect(0.0f, h * 0.47f, screen.width, h * 0.08f),
        rewarded ? "A placeholder rewarded video of the local ad network"
                 : "A placeholder advert of the local ad network",
        Style(std::max(14, static_cast<int>(h * 0.035f)), TextAnchor::MiddleCenter, Color::clear));
    // Rounded up for display: 3.2 s into a 5 s advert leaves 1.8, shown as 2. The floor of 0
    // covers a frame drawn past the limit.
    const double left = std::max(0.0, s.settings.advertLength - (Now() - s.showing->shownAt));
    GUI::Label(
        Rect(0.0f, h * 0.58f, screen.width, h * 0.08f),
        "Closes by itself in " + std::to_string(static_cast<int>(std::ceil(left))) + " s",
        Style(std::max(12, static_cast<int>(h * 0.03f)), TextAnchor::MiddleCenter, Color::clear));
    const Rect close = closeButtonRect();
    GUI::Box(close, "X",
             Style(static_cast<int>(close.height * 0.6f), TextAnchor::MiddleCenter,
                   Color(0.75f, 0.15f, 0.15f, 1.0f)));

    GUI::depth = depthBefore;
    GUI::color = colorBefore;
}

void AdNetwork::Reset() {
    State& s = S();
    // The host is destroyed first because the assignment drops the reference to it. Queued actions
    // are discarded without running.
    if (GameObject* const host = s.host.get()) Object::Destroy(host);
    s = State{};
}

}  // namespace tv
