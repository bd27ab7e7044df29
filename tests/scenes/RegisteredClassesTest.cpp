// Every class a scene or template names is registered by the game's composition root, so no
// scene load fails on a class that only a data file mentions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/RegisterGame.h"
#include "platform/core/ClassRegistry.h"

using namespace tabbyvale;

namespace {

// The "class" of every component in a scene or template file.
void CollectClasses(const nlohmann::json& aNode, std::set<std::string>& aClasses) {
    if (aNode.is_object()) {
        const auto tClass = aNode.find("class");
        if (tClass != aNode.end() && tClass->is_string())
            aClasses.insert(tClass->get<std::string>());
        for (const auto& [tKey, tValue] : aNode.items()) CollectClasses(tValue, aClasses);
    } else if (aNode.is_array()) {
        for (const auto& tValue : aNode) CollectClasses(tValue, aClasses);
    }
}

std::set<std::string> ClassesNamedUnder(const std::filesystem::path& aFolder, int& aFiles) {
    std::set<std::string> tClasses;
    for (const auto& tEntry : std::filesystem::recursive_directory_iterator(aFolder)) {
        const std::string tName = tEntry.path().filename().string();
        if (!tEntry.is_regular_file()) continue;
        if (!tName.ends_with(".scene.json") && !tName.ends_with(".prefab.json")) continue;
        std::ifstream tIn(tEntry.path());
        CollectClasses(nlohmann::json::parse(tIn), tClasses);
        ++aFiles;
    }
    return tClasses;
}

TEST(RegisteredClassesTest, EveryClassTheScenesAndTemplatesNameIsRegistered) {
    RegisterGame();
    for (const char* tFolder : {TV_SOURCE_ASSETS, TV_GENERATED_ASSETS}) {
        SCOPED_TRACE(tFolder);
        int tFiles = 0;
        const std::set<std::string> tClasses = ClassesNamedUnder(tFolder, tFiles);
        EXPECT_GT(tFiles, 0);
        EXPECT_FALSE(tClasses.empty());
        for (const std::string& tClass : tClasses) {
            EXPECT_NE(tv::ClassRegistry::Find(tClass), nullptr) << tClass << " is not registered";
        }
    }
}

}  // namespace
