/*
 * Takes the game from its first scene to running services in two stages. Awake claims the single
 * start-up role, reads the configuration and creates the sound object. Update then waits for the
 * required scenes and calls Initialize, which runs the service steps in a fixed order. Three
 * flags, pInitialized, pDuplicate and pDataFailed, stop the later callbacks from repeating the
 * work or running it without settings.
 */
#include "framework/StartUpCode.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/FPSCounter.h"
#include "framework/GameServices.h"
#include "framework/Scripts.h"
#include "framework/UserData.h"
#include "platform/app/Application.h"
#include "platform/app/RuntimePlatform.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/FatalError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/engine/Engine.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/SceneManager.h"

// Stands ahead of the class definition because a specialisation has to be declared before the
// first use that would instantiate the template.
template <>
struct tv::EnumNames<tabbyvale::GameData::Clients> {
    static constexpr std::array names{"None", "PemkoGames", "Zuvo"};
};

namespace tabbyvale {
TV_DEFINE_CLASS(StartUpCode) {
    c.Field("globalsText", &StartUpCode::globalsText);
    c.Field("sharedText", &StartUpCode::sharedText);
    c.Field("isMobile", &StartUpCode::isMobile);
    c.Field("client", &StartUpCode::client);
    c.Field("allowPemkoGamesSite", &StartUpCode::allowPemkoGamesSite);
}

void StartUpCode::Awake() {
    // pRanOnce is shared by all instances, while pDuplicate marks just this one. The flag makes
    // the callbacks below return early for as long as this object still receives them.
    if (pRanOnce) {
        pDuplicate = true;
        Destroy(gameObject());
        return;
    }
    pRanOnce = true;
    DontDestroyOnLoad(gameObject());

    // Runs before any service reads the client; SetupNewStuff later copies the field into
    // GameData.
    pApplyCommandLine();

    try {
        // Checked inside the try, so a text not set in the scene ends in the same fatal error as
        // one that cannot be parsed.
        if (!globalsText || !sharedText) {
            throw std::runtime_error("the globals or shared text is not set in the scene");
        }
        Data::Init(globalsText->text(), sharedText->text(), globalsText->name() + ".txt",
                   sharedText->name() + ".txt");
    } catch (const std::exception& error) {
        // Going on would run every later step on settings that are not there; the game ends
        // with the error (status 2) instead of running on without them.
        pDataFailed = true;
        throw tv::FatalError(
            std::string("start-up stopped, the configuration could not be read: ") + error.what());
    }

    // Holds only until Initialize sets its own frame rate.
    tv::Application::SetTargetFrameRate(Data::targetFrameRate);
    if (tv::Application::isEditor()) {
        tv::Application::SetRunInBackground(true);
    }

    // The sound object gets its listener even when no audio manager is registered, and it outlives
    // scene changes as this object does.
    tv::GameObject* const audio = tv::GameObject::Create("GameAudio");
    audio->AddComponent<tv::AudioListener>();
    if (GameServices::createAudioManager) GameServices::createAudioManager(audio);
    DontDestroyOnLoad(audio);
}

void StartUpCode::Update() {
    if (pInitialized || pDuplicate || pDataFailed) return;
    // On the web the scenes' content may still be arriving.
    if (!pAllScenesLoadable()) return;
    Initialize();
    pInitialized = true;
}

void StartUpCode::pApplyCommandLine() {
    const tv::Engine* const engine = tv::Engine::Current();
    // Without an engine or a client option, the value set in the scene stands.
    if (!engine || engine->options().client.empty()) return;
    const std::string& name = engine->options().client;
    for (const GameData::Clients candidate :
         {GameData::Clients::None, GameData::Clients::PemkoGames, GameData::Clients::Zuvo}) {
        if (name == GameData::ClientName(candidate)) {
            client = candidate;
            return;
        }
    }
    // Reached only when no name matched exactly; start-up goes on with the scene's client.
    tv::Log::Error("[StartUpCode] Unknown client \"{}\"; keeping {}", name,
                   GameData::ClientName(client));
}

bool StartUpCode::pAllScenesLoadable() {
    // One scene that is not ready is enough to wait; Update asks again next frame.
    for (int index = 0; index < REQUIRED_SCENES; ++index) {
        if (!tv::SceneManager::CanStreamedLevelBeLoaded(index)) return false;
    }
    return true;
}

void StartUpCode::Initialize() {
    // Repeated from Update because Initialize is public and may be called directly.
    if (pInitialized || pDuplicate || pDataFailed) return;
    // Set before the steps: one that throws must not run the whole sequence again next frame.
    pInitialized = true;

    if (Data::loadUserData) {
        UserData::Load();
    }
    Scripts::Init();
    GameData::Start();
    // Has to come before the advert steps: the condition for the ad network reads the client and
    // isMobile that are set here.
    SetupNewStuff();
    FPSCounter::Initialize();
    GameServices::Run(GameServices::initializeHTMLHelper);
    GameServices::Run(GameServices::initializeAdvertisements);
    // A web page shows the maker's adverts as a phone does; there the page's ad blocker and
    // visibility decide the mid-roll.
    const bool tWebPlayer = tv::Application::platform() == tv::RuntimePlatform::WebGLPlayer;
    if (GameData::client == GameData::Clients::PemkoGames && (GameData::isMobile || tWebPlayer)) {
        GameServices::Run(GameServices::initializeAdNetworkClient);
    }
    GameServices::Run(GameServices::initializeScreenCapture);

    // The editor and native builds run at 60, the web player at -1. This replaces the configured
    // rate from Awake.
    if (tv::Application::isEditor()) {
        tv::Application::SetTargetFrameRate(60);
    } else if (tv::Application::platform() == tv::RuntimePlatform::WebGLPlayer) {
        tv::Application::SetTargetFrameRate(-1);
    } else {
        tv::Application::SetTargetFrameRate(60);
    }
    tv::Application::SetRunInBackground(true);
}

void StartUpCode::SetupNewStuff() {
    const tv::RuntimePlatform platform = tv::Application::platform();
    // The scene's flag can force mobile on but not off: an Android or iPhone build counts as
    // mobile even with isMobile false.
    const bool mobile = isMobile || platform == tv::RuntimePlatform::Android ||
                        platform == tv::RuntimePlatform::IPhonePlayer;
    GameData::isMobile = mobile;
    if (mobile) {
        // Phones share one set of texts and store links, iOS included.
        Data::platform = "Android";
        Data::clickLinks = false;
        client = GameData::Clients::PemkoGames;
    }
    // On mobile the maker's client wins over both the scene's value and --client; elsewhere the
    // field decides. Example: --client Zuvo takes effect on a desktop but is overruled on a phone.
    GameData::client = mobile ? GameData::Clients::PemkoGames : client;
    GameData::allowPemkoGames = allowPemkoGamesSite;
    // Replaces the globals text's "Branding"; the language follows from it.
    Data::branding = GameData::ClientName(GameData::client);
}

void StartUpCode::OnApplicationPause(bool aPaused) {
    // A duplicate stays silent, so that one pause is not handled twice.
    if (pDuplicate) return;
    GameData::OnApplicationPause(aPaused);
}

void StartUpCode::OnApplicationQuit() {
    // Only the surviving object unloads the bundles.
    if (pDuplicate) return;
    GameServices::Run(GameServices::unloadContentBundles);
}
}  // namespace tabbyvale
