#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace tabbyvale {
// The rooms of the house, in the order a tour goes through them.
enum class Room { Kitchen, LivingRoom, DressingRoom };

// The one table of the rooms' names: the scene names its room objects by them
// ("RoomsDummies_Prefab/Kitchen/CatSpawn", "KitchenFloor"), and the logs print them.
inline constexpr std::array<std::pair<Room, std::string_view>, 3> ROOM_NAMES = {{
    {Room::Kitchen, "Kitchen"},
    {Room::LivingRoom, "LivingRoom"},
    {Room::DressingRoom, "DressingRoom"},
}};

constexpr std::string_view RoomName(Room aRoom) {
    for (const auto& [tRoom, tName] : ROOM_NAMES) {
        if (tRoom == aRoom) return tName;
    }
    return {};
}

constexpr std::optional<Room> RoomNamed(std::string_view aName) {
    for (const auto& [tRoom, tName] : ROOM_NAMES) {
        if (tName == aName) return tRoom;
    }
    return std::nullopt;
}

inline std::ostream& operator<<(std::ostream& anOut, Room aRoom) {
    return anOut << RoomName(aRoom);
}
}  // namespace tabbyvale
