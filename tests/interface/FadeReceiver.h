#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

// Stands for the components of "Interface" and "Loader": records every fade message that
// reaches it and when (seconds of real time).
class FadeReceiver : public tv::Behaviour {
    TV_CLASS(FadeReceiver, tv::Behaviour)

public:
    std::vector<std::pair<std::string, float>> received;

    void DestroyMe() { Record("DestroyMe"); }
    void RetryGame() { Record("RetryGame"); }
    void BackToMenu() { Record("BackToMenu"); }
    void LoaderToMenu() { Record("LoaderToMenu"); }
    void NextChallenge() { Record("NextChallenge"); }
    void UnpauseFade() { Record("UnpauseFade"); }
    void QuitGame() { Record("QuitGame"); }
    void NextLevel() { Record("NextLevel"); }
    void StartGame() { Record("StartGame"); }
    void LoadTrack() { Record("LoadTrack"); }
    void StartMission() { Record("StartMission"); }
    void StartGenerator() { Record("StartGenerator"); }

private:
    void Record(const char* message);
};
