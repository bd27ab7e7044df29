#include "game/RegisterGame.h"

#include <memory>

#include "audio/AudioClasses.h"
#include "audio/GlobalAudio.h"
#include "camera/CameraClasses.h"
#include "cat/CatClasses.h"
#include "cat/MedalsManager.h"
#include "framework/FrameworkClasses.h"
#include "framework/GameEvents.h"
#include "framework/GameServices.h"
#include "framework/Scripts.h"
#include "interface/InterfaceClasses.h"
#include "platform/core/GameObject.h"
#include "platform/engine/EngineClasses.h"
#include "rendering/RealTimeShadowProjector.h"
#include "rendering/RenderingClasses.h"
#include "services/AdNetworkClient.h"
#include "services/Advertisements.h"
#include "services/HTMLHelper.h"
#include "services/ServicesClasses.h"
#include "tools/PemkoScreenCapture.h"
#include "tools/ToolsClasses.h"

namespace tabbyvale {
namespace {

void RegisterClasses() {
    tv::RegisterEngineClasses();
    RegisterFrameworkClasses();
    RegisterAudioClasses();
    RegisterCatClasses();
    RegisterInterfaceClasses();
    RegisterCameraClasses();
    RegisterRenderingClasses();
    RegisterServicesClasses();
    RegisterToolsClasses();
}

void CreateAudioManager(tv::GameObject* anObject) {
    Scripts::audioManager = anObject->AddComponent<GlobalAudio>();
}

void CreateServices() {
    // In the order they start: the sound manager when the start-up scene wakes, then in the
    // start step the medals and the visual settings, then the web-page bridge, the adverts,
    // the maker's phone advert network and the screenshot tool.
    GameServices::createAudioManager = &CreateAudioManager;
    GameServices::createMedalsManager = []() -> std::shared_ptr<MedalsBaseManager> {
        return std::make_shared<MedalsManager>();
    };
    GameServices::setVisuals = &Options::SetVisuals;
    GameServices::initializeHTMLHelper = &HTMLHelper::Initialize;
    GameServices::initializeAdvertisements = &Advertisements::Initialize;
    GameServices::showMidRoll = &Advertisements::ShowMidRoll;
    GameServices::initializeAdNetworkClient = &AdNetworkClient::Initialize;
    GameServices::initializeScreenCapture = &PemkoScreenCapture::Initialize;
    GameServices::unloadContentBundles = &BundleLoader::UnloadAll;
}

// The receivers of GameEvents that no component of their own library carries.
void ConnectEvents() {
    static Signal<tv::GameObject*>::Connection sCatShadow;
    if (sCatShadow.connected()) return;
    // A soft shadow under the cat, so that it stands on the floor rather than floating above it.
    // The real-time rig looks down at the cat from above and a little behind it; the plain blob
    // takes its own place above the cat.
    sCatShadow = GameEvents::catCreated.Connect([](tv::GameObject* aCat) {
        const tv::Vector3 tCameraOffset(0.0f, 4.0f, 0.5f);
        aCat->AddComponent<RealTimeShadowProjector>()->Initialize(nullptr, tCameraOffset);
    });
}

}  // namespace

void RegisterGame() {
    RegisterClasses();
    CreateServices();
    ConnectEvents();
}
}  // namespace tabbyvale
