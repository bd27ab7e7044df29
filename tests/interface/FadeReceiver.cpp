/*
 * Keeps a log of the fade messages an object receives. The handlers are registered by name, so a
 * message sent by name finds its method, and each method passes its own name to Record.
 */
#include "FadeReceiver.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

// A handler missing here could not be reached by name.
TV_REGISTER_CLASS(FadeReceiver) {
    c.Method("DestroyMe", &FadeReceiver::DestroyMe);
    c.Method("RetryGame", &FadeReceiver::RetryGame);
    c.Method("BackToMenu", &FadeReceiver::BackToMenu);
    c.Method("LoaderToMenu", &FadeReceiver::LoaderToMenu);
    c.Method("NextChallenge", &FadeReceiver::NextChallenge);
    c.Method("UnpauseFade", &FadeReceiver::UnpauseFade);
    c.Method("QuitGame", &FadeReceiver::QuitGame);
    c.Method("NextLevel", &FadeReceiver::NextLevel);
    c.Method("StartGame", &FadeReceiver::StartGame);
    c.Method("LoadTrack", &FadeReceiver::LoadTrack);
    c.Method("StartMission", &FadeReceiver::StartMission);
    c.Method("StartGenerator", &FadeReceiver::StartGenerator);
}

void FadeReceiver::Record(const char* message) {
    received.emplace_back(message, tv::Time::unscaledTime());
}
