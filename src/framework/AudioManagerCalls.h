#pragma once

namespace tabbyvale {
// What the level flow asks of the sound manager. The manager's library is built on this one,
// so the calls are events of GameEvents that the manager receives. Every call does nothing while
// there is no manager.
class AudioManagerCalls {
public:
    static void StopAllSFX();
    static void StopAllMusic();
    static void MuteSFX(bool aMuted);
    // Makes the manager's object a root again so that it is kept across the scene load.
    static void DetachFromParent();
    // The usual preparation of a scene change: effects stopped, manager detached.
    static void PrepareSceneChange();
};
}  // namespace tabbyvale
