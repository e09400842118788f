// Bakes the packaged back-end cache from the readable files the stand-in back end serves: the settings document,
// the levels and their order, the products and the items, as cached objects dated at the epoch's first
// millisecond, so that every object the back end serves is newer.
//
//     quillo-bake-cache ASSETS/backend OUTPUT

#include "core/json/json.h"
#include "server/cache_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;

constexpr std::int64_t BAKED_DATE = 1;

Table ReadObject(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    std::stringstream text;
    text << input.rdbuf();
    bool success = false;
    Value decoded = JSON::JsonDecode(text.str(), success);
    Table* table = success ? decoded.As<Table>() : nullptr;
    if (!table) {
        throw std::runtime_error(file.string() + ": is not one JSON object");
    }
    return std::move(*table);
}

void Add(Table& objects, const std::string& type, Table object)
{
    const std::string* id = object["object_id"].As<std::string>();
    if (!id || id->empty()) {
        throw std::runtime_error("an entry of type \"" + type + "\" has no text \"object_id\"");
    }
    const std::string key = *id;
    object.Set("object_type", type);
    object.Set("created_on", BAKED_DATE);
    object.Set("updated_on", BAKED_DATE);
    objects.Set(key, ZRServer::Server::CacheFile::StoredObject(type, std::move(object)));
}

void AddList(Table& objects, const Table& file, const char* key, const std::string& type, List* ids = nullptr)
{
    const List* list = file[key].As<List>();
    if (!list) {
        return;
    }
    for (const Value& entry : *list) {
        const Table* object = entry.As<Table>();
        if (!object) {
            throw std::runtime_error(std::string("an entry of \"") + key + "\" is not an object");
        }
        if (ids) {
            ids->push_back((*object)["object_id"]);
        }
        Add(objects, type, *object);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: quillo-bake-cache ASSETS/backend OUTPUT\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        Table objects;

        Table settings = ReadObject(folder / "settings.json");
        settings.Set("object_id", "settings");
        Add(objects, "game", std::move(settings));

        List order;
        AddList(objects, ReadObject(folder / "levels.json"), "levels", "quillo_level", &order);
        Add(objects, "level_order", Table{{"object_id", "level_order"}, {"ordered_level_ids", std::move(order)}});

        const Table products = ReadObject(folder / "products.json");
        AddList(objects, products, "products", "product");
        AddList(objects, products, "categories", "product_category");
        AddList(objects, products, "special_offers", "product_special_offer");

        const Table items = ReadObject(folder / "inventory_items.json");
        AddList(objects, items, "items", "inventory_item");
        AddList(objects, items, "groups", "inventory_group");
        AddList(objects, items, "categories", "inventory_item_category");
        AddList(objects, items, "rarities", "item_rarity");

        const std::optional<std::string> snapshot = JSON::JsonEncode(
            Table{{"cacheObjects", std::move(objects)}, {"cacheRequests", Table()}, {"localCache", Table()}});
        if (!snapshot) {
            throw std::runtime_error("the snapshot cannot be written as JSON");
        }
        const std::vector<std::uint8_t> bytes = ZRServer::Server::CacheFile::EncodeContainer(*snapshot);
        const std::filesystem::path output = argv[2];
        std::filesystem::create_directories(output.parent_path());
        const std::filesystem::path partial = output.string() + ".part";
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!file) {
                throw std::runtime_error(partial.string() + ": cannot be written");
            }
        }
        std::filesystem::rename(partial, output);
    } catch (const std::exception& error) {
        std::cerr << "quillo-bake-cache: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
