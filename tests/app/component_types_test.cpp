// Every component type that the packaged scenes and templates name is one that the game registers, so that any
// program that registers the game's types (the game, the tests, the picture tools) can load any of them.

#include "app/component_types.h"
#include "engine/scene/schema.h"
#include "standins/consent/consent_form_standin.h"
#include "standins/webview/web_view_standin.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Adds the type of every component below `json` to `named`, with the first file that names it.
void CollectTypes(const nlohmann::json& json, const std::string& file, std::map<std::string, std::string>& named)
{
    if (json.is_object()) {
        if (const auto components = json.find("components"); components != json.end() && components->is_array()) {
            for (const auto& component : *components) {
                if (component.is_object() && component.contains("type") && component["type"].is_string()) {
                    named.emplace(component["type"].get<std::string>(), file);
                }
            }
        }
        for (const auto& [key, value] : json.items()) {
            CollectTypes(value, file, named);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) {
            CollectTypes(value, file, named);
        }
    }
}

TEST(ComponentTypes, EveryTypeThatPackagedDataNamesIsRegistered)
{
    ZRCore::RegisterComponentTypes();
    // The device's own consent form and web page are drawn by their stand-ins, which bring those views' types.
    const Standins::ConsentFormStandIn consent("");
    const Standins::WebViewsStandIn webViews;
    const fs::path assets = Testing::BuildDirectory() / "assets";
    std::map<std::string, std::string> named;
    for (const char* folder : {"Scenes", "Templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() == ".json") {
                std::ifstream stream(entry.path());
                CollectTypes(nlohmann::json::parse(stream), fs::relative(entry.path(), assets).string(), named);
            }
        }
    }
    EXPECT_GT(named.size(), 100u) << "the scan reaches the scenes and templates";
    for (const auto& [type, file] : named) {
        EXPECT_NE(Engine::Types::Find(type), nullptr) << file << " names the unknown component type " << type;
    }
}

} // namespace
