#pragma once

#include <string>

#include "framework/DicEntry.h"
#include "input/PlayerInput.h"

namespace tabbyvale {
// A player of a game built on the framework: a name, a zero-based number and the input
// devices its configured input sets give it. Games derive their own player records from it.
class PlayerBaseData {
public:
    explicit PlayerBaseData(std::string aPlayerName);
    virtual ~PlayerBaseData() = default;

    // Adds the input sets that the shared "Player" table names for this player on the
    // platform of the globals ("Player" + number + platform).
    void SetKeyInput();
    // Adds one set of the shared "Input" table.
    void AddInputSet(const std::string& anInputSet);

    // Device types the base class has no getter for; a game creates and adds its own here.
    virtual void AddInputSetSpecific(const DicDict& anInputSet);

    int index = 0;
    std::string name;
    PlayerInput input;

private:
    // Texts count players from 1.
    std::string pPlayerNumberText() const;
};
}  // namespace tabbyvale
