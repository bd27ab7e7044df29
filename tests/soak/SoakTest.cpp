// Long seeded random play on the headless game, driven by a generated replay file: clicks
// anywhere, on the buttons, on the rooms' objects and doors, treats, pause and resume, drags
// and keys. The run must not crash or log errors, and what it holds (audio sources, scene
// objects, resident memory) must stay bounded.
//
// TV_SOAK_MINUTES sets the simulated length (default 3, so that the test suite stays quick);
// scripts/checks/soak.sh runs the full half hour.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cat/CatScript.h"
#include "cat/Door.h"
#include "cat/ObjectProperties.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfaceScript.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineOptions.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kMaxAudioSources = 64;
// In kB, so 10 * 1024 allows just under 10 MB of growth.
constexpr long kMaxRssGrowthKb = 10 * 1024;
constexpr Room kRooms[] = {Room::LivingRoom, Room::Kitchen, Room::DressingRoom};

// A named screen point in pixels. One object may give several of them, one for each collider that
// is on screen.
struct Target {
    std::string name;
    float x = 0, y = 0;
};

// Where the things a player clicks are drawn, found on a first short run of the game.
struct Survey {
    std::vector<Target> buttons;  // the interface's buttons, on whichever panel they sit
    std::vector<Target> objects;  // room objects and doors, seen from each room's camera
};

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // The second field of statm counts resident pages, so it is scaled by the page size: with
    // 4096-byte pages, 50000 pages are 50000 * 4 = 200000 kB. If the file can't be read the result
    // is 0.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int SoakMinutes() {
    const char* const value = std::getenv("TV_SOAK_MINUTES");
    // Text that is not a number becomes 0 in atoi, so "abc", "0" and "-5" all fall back to 3
    // minutes.
    const int minutes = value ? std::atoi(value) : 0;
    return minutes > 0 ? minutes : 3;
}

// The interface camera is orthographic and its widgets may sit on its own plane, so depth only
// counts for the room's perspective camera.
bool OnScreen(const tv::Vector3& aPoint, bool aNeedsDepth) {
    // The right and top limits are exclusive: on a screen 640 wide, x = 639.5 counts and x = 640
    // does not.
    return (!aNeedsDepth || aPoint.z > 0.0f) && aPoint.x >= 0.0f && aPoint.y >= 0.0f &&
           aPoint.x < static_cast<float>(tv::Screen::width()) &&
           aPoint.y < static_cast<float>(tv::Screen::height());
}

void AddColliderPoints(const tv::GameObject& anObject, const tv::Camera& aCamera, bool aNeedsDepth,
                       std::vector<Target>& someTargets) {
    for (const tv::Collider* const tCollider :
         anObject.GetComponentsInChildren<tv::Collider>(true)) {
        const tv::Vector3 tScreen = aCamera.WorldToScreenPoint(tCollider->bounds().center);
        // The point gets the name of the object asked for, not of the child that holds the
        // collider, so that Named() can find a button by its own name. An object with more
        // colliders on screen gives more points and is picked more often.
        if (OnScreen(tScreen, aNeedsDepth))
            someTargets.push_back({anObject.name(), tScreen.x, tScreen.y});
    }
}

Survey TakeSurvey() {
    Survey tSurvey;
    const tv::GameObject* const tUiCamera = tv::GameObject::Find("Interface/Camera");
    const tv::UICamera* const tUi = tUiCamera ? tUiCamera->GetComponent<tv::UICamera>() : nullptr;
    tv::GameObject* const tMainObject = tv::GameObject::Find("Main Camera");
    for (tv::GameObject* const tObject : tv::World::Get().objects()) {
        // Without the interface camera no button point can be worked out, so the list stays empty
        // and the size check in the test reports it.
        if (tUi && tObject->GetComponent<tv::UIButton>()) {
            AddColliderPoints(*tObject, *tUi->camera(), false, tSurvey.buttons);
        }
    }
    if (!tMainObject) return tSurvey;
    tv::Transform* const tCameraTransform = tMainObject->transform();
    const tv::Vector3 tPosition = tCameraTransform->position();
    const tv::Quaternion tRotation = tCameraTransform->rotation();
    // Borrows the game's main camera and puts it at each room's spawn point in turn. No frame runs
    // meanwhile, so the game does not step with the camera moved. The points are collected for all
    // rooms together, and an object in view from two spawn points is listed twice; the play later
    // clicks them without knowing which room is shown.
    for (const Room tRoom : kRooms) {
        const tv::GameObject* const tSpawn = tv::GameObject::FindIncludingInactive(
            "RoomsDummies_Prefab/" + std::string(RoomName(tRoom)) + "/CameraSpawn");
        if (!tSpawn) continue;
        tCameraTransform->SetPosition(tSpawn->transform()->position());
        tCameraTransform->SetRotation(tSpawn->transform()->rotation());
        for (tv::GameObject* const tObject : tv::World::Get().objects()) {
            if (tObject->GetComponent<ObjectProperties>() || tObject->GetComponent<Door>()) {
                AddColliderPoints(*tObject, *tMainObject->GetComponent<tv::Camera>(), true,
                                  tSurvey.objects);
            }
        }
    }
    // Puts the camera back where it was, so the survey leaves the scene as it found it.
    tCameraTransform->SetPosition(tPosition);
    tCameraTransform->SetRotation(tRotation);
    return tSurvey;
}

const Target* Named(const std::vector<Target>& someTargets, const std::string& aName) {
    for (const Target& tTarget : someTargets) {
        // The first match wins when a button has several points; a null result makes RandomPlay
        // leave out the action that needs it.
        if (tTarget.name == aName) return &tTarget;
    }
    return nullptr;
}

// The replay text of random play from frame 1 to aFrames.
std::string RandomPlay(const Survey& aSurvey, uint32_t aSeed, long aFrames) {
    // The random numbers all come from this one generator, so a run can be repeated with the same
    // seed, as long as the survey and screen size are the same too.
    std::mt19937 tRandom(aSeed);
    const auto tChance = [&tRandom](int aLow, int aHigh) {
        // Both ends are included, which is why callers pass size - 1 or width - 1 as the upper
        // one.
        return std::uniform_int_distribution<int>(aLow, aHigh)(tRandom);
    };
    const auto tPick = [&](const std::vector<Target>& someTargets) -> const Target* {
        if (someTargets.empty()) return nullptr;
        return &someTargets[static_cast<size_t>(
            tChance(0, static_cast<int>(someTargets.size()) - 1))];
    };
    const int tWidth = tv::Screen::width(), tHeight = tv::Screen::height();
    const Target* const tPause = Named(aSurvey.buttons, "PauseButton");
    const Target* const tResume = Named(aSurvey.buttons, "ResumeButton");
    const Target* const tCookie = Named(aSurvey.buttons, "CookieButton");
    static const char* const kKeys[] = {"escape", "space", "return", "f", "c",   "b",
                                        "a",      "1",     "2",      "3", "tab", "p"};

    std::string tText = "# seeded random play, seed " + std::to_string(aSeed) + "\n";
    const auto tClick = [&tText](long aFrame, float aX, float aY) {
        tText += std::to_string(aFrame) + " click " + std::to_string(static_cast<int>(aX)) + " " +
                 std::to_string(static_cast<int>(aY)) + "\n";
    };
    long tFrame = 60;
    // Stops six seconds (360 frames) before the end so that an action begun here can finish. The
    // longest is a pause: begun at the last possible frame, aFrames - 361, it resumes at aFrames -
    // 61 at the latest.
    while (tFrame < aFrames - kFramesPerSecond * 6) {
        // The roll shares out the actions: 35 in 100 click anywhere, 30 a button, 20 a room
        // object, 5 the cookie, 4 pause and resume, 3 stroke and 3 press a key. When a branch
        // lacks its target the roll falls through to the next one that fits: without a cookie
        // button, a roll of 87 becomes a pause.
        const int tRoll = tChance(0, 99);
        const Target* tTarget = nullptr;
        if (tRoll < 35) {
            tClick(tFrame, static_cast<float>(tChance(0, tWidth - 1)),
                   static_cast<float>(tChance(0, tHeight - 1)));
        } else if (tRoll < 65 && (tTarget = tPick(aSurvey.buttons))) {
            tClick(tFrame, tTarget->x, tTarget->y);
        } else if (tRoll < 85 && (tTarget = tPick(aSurvey.objects))) {
            tClick(tFrame, tTarget->x, tTarget->y);
        } else if (tRoll < 90 && tCookie) {
            tClick(tFrame, tCookie->x, tCookie->y);
        } else if (tRoll < 94 && tPause && tResume) {
            tClick(tFrame, tPause->x, tPause->y);
            // Stays paused for one to five seconds, then clicks resume itself. Left to chance, the
            // game could stay paused for much of the run.
            tFrame += tChance(kFramesPerSecond, 5 * kFramesPerSecond);
            tClick(tFrame, tResume->x, tResume->y);
        } else if (tRoll < 97) {
            // A stroke across the screen, as a player petting the cat does.
            float tX = static_cast<float>(tChance(0, tWidth - 1)),
                  tY = static_cast<float>(tChance(0, tHeight - 1));
            tText += std::to_string(tFrame) + " move " + std::to_string(static_cast<int>(tX)) +
                     " " + std::to_string(static_cast<int>(tY)) + "\n" + std::to_string(tFrame) +
                     " press\n";
            const int tMoves = tChance(10, 60);
            for (int i = 0; i < tMoves; ++i) {
                // Each step moves at most 25 pixels along each axis, one step a frame, and the
                // clamp keeps the stroke on the screen. From x = 10 a step of -25 ends at 0.
                tX = std::clamp(tX + static_cast<float>(tChance(-25, 25)), 0.0f,
                                static_cast<float>(tWidth - 1));
                tY = std::clamp(tY + static_cast<float>(tChance(-25, 25)), 0.0f,
                                static_cast<float>(tHeight - 1));
                tText += std::to_string(++tFrame) + " move " +
                         std::to_string(static_cast<int>(tX)) + " " +
                         std::to_string(static_cast<int>(tY)) + "\n";
            }
            tText += std::to_string(++tFrame) + " release\n";
        } else {
            const char* const tKey = kKeys[tChance(0, static_cast<int>(std::size(kKeys)) - 1)];
            tText += std::to_string(tFrame) + " keydown " + tKey + "\n";
            // The key comes up at most 20 frames later and the frame count moves on by 20, so the
            // release is written before any later action and the lines stay in frame order.
            tText += std::to_string(tFrame + tChance(1, 20)) + " keyup " + tKey + "\n";
            tFrame += 20;
        }
        // Waits 30 to 180 frames, half a second to three seconds, before the next action.
        tFrame += tChance(kFramesPerSecond / 2, 3 * kFramesPerSecond);
    }
    return tText;
}

// Taken once per simulated minute; the limits at the end of the test compare later values with an
// early sample.
struct MinuteSample {
    int minute = 0;
    size_t objects = 0;
    long residentKb = 0;
};

class Soak : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        pFolder = fs::temp_directory_path() / ("tv-soak-" + std::to_string(::getpid()));
        fs::remove_all(pFolder);
        fs::create_directories(pFolder);
    }

    void TearDown() override {
        // Ends the game before its folder is deleted. After a full run Quit() has already been
        // called, and the second call does nothing.
        Quit();
        fs::remove_all(pFolder);
    }

    // One run of the program on a fresh data folder, up to the end of start-up.
    void Launch(const std::string& aReplay, int aFrames) {
        // The fixed step of 1/60 second makes 60 frames one simulated second, however fast the
        // machine runs them, and the seed is the same for the survey and the soak.
        tv::EngineOptions tOptions = GameBoot::Headless(20261223u, 1.0f / kFramesPerSecond);
        tOptions.frames = aFrames;
        tOptions.replayFile = aReplay;
        tOptions.log = true;
        // Building the GameBoot empties the data folder, so the soak starts without the progress
        // of the survey run. The replay file lies beside that folder, not in it, and survives.
        pGame.emplace(pFolder / "data", tOptions);
        pGame->Launch();
    }

    void Quit() {
        if (!pGame) return;
        // The GameBoot destructor shuts the engine down, resets the process-wide state, closes the
        // preferences and deletes the data folder.
        pGame.reset();
    }

    tv::Engine& Engine() { return pGame->engine(); }

    // Runs the game to its menu and notes where everything clickable is drawn.
    Survey SurveyTheGame() {
        Launch("", -1);
        // Gives the menu at most ten simulated seconds to appear. Running out of time is not
        // reported here; the checks on the survey in the test are there to notice it.
        for (int i = 0; i < 10 * kFramesPerSecond; ++i) {
            if (tv::SceneManager::GetActiveScene().name == "Game" && Scripts::interfaceScript.get())
                break;
            Engine().RunFrame();
        }
        // The loop above only shows that the interface script exists, so one more second runs
        // before positions are read.
        for (int i = 0; i < kFramesPerSecond; ++i) Engine().RunFrame();
        Survey tSurvey = TakeSurvey();
        // The survey holds plain names and numbers, no pointers into the scene, so it stays valid
        // after the game has gone.
        Quit();
        return tSurvey;
    }

    fs::path pFolder;
    std::optional<GameBoot> pGame;
};

TEST_F(Soak, RandomPlayKeepsAudioObjectsAndMemoryBoundedWithoutErrors) {
    const int tMinutes = SoakMinutes();
    const Survey tSurvey = SurveyTheGame();
    // Without targets the play would fall back to blind clicks and keys and prove little, so the
    // test stops here.
    ASSERT_GT(tSurvey.buttons.size(), 5u) << "the menu's buttons were not found";
    ASSERT_FALSE(tSurvey.objects.empty()) << "no room object is drawn by any room's camera";
    std::printf("soak: %zu button and %zu object points to click, %d simulated minutes\n",
                tSurvey.buttons.size(), tSurvey.objects.size(), tMinutes);

    const long tFrames = static_cast<long>(tMinutes) * kFramesPerMinute;
    const fs::path tReplay = pFolder / "random-play.txt";
    // The temporary stream is closed at the end of this statement, so the whole replay is on disk
    // before Launch() passes on its path.
    std::ofstream(tReplay) << RandomPlay(tSurvey, 1234u, tFrames);

    // Warnings and errors only: the capture keeps every line it gets, which would count as
    // memory growth.
    tv::Log::SetQuiet(true);
    tv::LogCapture tLog;
    Launch(tReplay.string(), static_cast<int>(tFrames));
    size_t tMostSources = 0;
    size_t tMostObjects = 0;
    std::vector<MinuteSample> tSamples;
    // What the play reached, so that a run stuck on one screen does not pass for a soak.
    std::set<Room> tRooms;
    std::set<int> tCatStates;
    long tPausedFrames = 0;
    // Counting from 1 puts the samples after frames 3600, 7200 and so on, the last one on the
    // final frame of a full run.
    for (long tFrame = 1; !Engine().ShouldStop(); ++tFrame) {
        Engine().RunFrame();
        tMostSources = std::max(tMostSources, tv::AudioDevice::Get().sources().size());
        tMostObjects = std::max(tMostObjects, tv::World::Get().objectCount());
        // The room is counted only while a cat exists, so that a value held outside play does not
        // pass for a visit.
        if (Scripts::catScript) tRooms.insert(GameData::currentRoom);
        if (Scripts::catScript) tCatStates.insert(Scripts::catScript->currentState);
        // A time scale of zero is taken as the sign of a paused game.
        if (tv::Time::timeScale() == 0.0f) ++tPausedFrames;
        if (tFrame % kFramesPerMinute == 0) {
            tSamples.push_back({static_cast<int>(tFrame / kFramesPerMinute),
                                tv::World::Get().objectCount(), ResidentKb()});
            const MinuteSample& tNow = tSamples.back();
            std::printf(
                "soak: minute %2d: %zu scene objects, %zu audio sources, %ld kB resident, %s, %s, "
                "%zu log lines\n",
                tNow.minute, tNow.objects, tv::AudioDevice::Get().sources().size(), tNow.residentKb,
                Scripts::catScript ? "a cat in the game" : "no cat",
                std::string(RoomName(GameData::currentRoom)).c_str(), tLog.Lines().size());
        }
    }
    // Copied before Quit(), which shuts the engine down and clears the world.
    const std::string tScene = tv::SceneManager::GetActiveScene().name;
    Quit();
    tv::Log::SetQuiet(false);
    std::printf(
        "soak: %zu rooms visited, %zu cat states seen, %.1f s paused; at most %zu audio sources "
        "and %zu scene objects\n",
        tRooms.size(), tCatStates.size(), static_cast<double>(tPausedFrames) / kFramesPerSecond,
        tMostSources, tMostObjects);

    // A run that stopped early has fewer samples. This check is fatal because front() and
    // tSamples[4] below rely on the samples being there.
    ASSERT_EQ(static_cast<long>(tSamples.size()), tMinutes);
    EXPECT_GE(tRooms.size(), 2u) << "the random play never left the first room";
    EXPECT_GE(tCatStates.size(), 3u) << "the cat hardly did anything";
    EXPECT_GT(tPausedFrames, 0) << "the game was never paused";
    EXPECT_EQ(tScene, "Game") << "the random play left the game";
    std::vector<std::string> tErrors;
    // The capture is still alive after Quit(), so errors logged during shutdown are looked at too.
    for (const tv::LogCapture::Line& tLine : tLog.Lines()) {
        if (tLine.level == tv::Log::Level::Error) tErrors.push_back(tLine.text);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(tErrors.empty()) << tErrors.size()
                                 << " error lines, the first: " << tErrors.front();
    EXPECT_LE(tMostSources, static_cast<size_t>(kMaxAudioSources));
    // Treats, fades and medals come and go; what the scene holds must not creep upwards.
    const size_t tFirstMinute = tSamples.front().objects;
    // Compares the peak over all frames, not just the samples, with the count at the end of minute
    // 1: from 1500 objects, a peak of 1700 passes and 1701 fails.
    EXPECT_LE(tMostObjects, tFirstMinute + 200) << "scene objects grew from " << tFirstMinute;
    if (tMinutes >= 10) {
        // Index 4 is the sample of minute 5. Growth before it, while the game is still loading and
        // filling its caches, is left out, and the ten-minute condition leaves at least five
        // minutes to measure; the default three-minute run skips this check.
        const long tGrowth = tSamples.back().residentKb - tSamples[4].residentKb;
        EXPECT_LT(tGrowth, kMaxRssGrowthKb)
            << "resident memory grew by " << tGrowth << " kB after minute 5";
    }
}

}  // namespace
