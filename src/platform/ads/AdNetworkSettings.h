#pragma once

namespace tv {

// How the local advertising network behaves; tests change these to reach every path.
// Times are real seconds, so they also pass while the game's time scale is 0.
struct AdNetworkSettings {
    float cacheDelay = 0.5f;    // from a cache (or an uncached show) request to its answer
    float advertLength = 5.0f;  // an advert on screen closes by itself after this
    bool fillAvailable = true;  // false: there is never an advert to cache ("NoAdFound")
    bool loadErrors = false;    // true: every load fails ("NetworkFailure")
    bool reportClosing = true;  // false: an advert goes away without close or dismiss callbacks
    bool clickRecordErrors = false;  // true: a click on an advert also reports a failed recording
    int reward = 1;                  // paid out when a rewarded video has played to its end
};

}  // namespace tv
