// The map's layout table: what the pins, the buy panel and the field scenes rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/SceneRegistry.h"
#include "game/field/FieldLayout.h"
#include "game/field/UIGameManager.h"
#include "game/map/MapFields.h"
#include "game/scenes/GameScenes.h"

using namespace gushwell;

TEST(MapFields, EnvCodesAreDistinctWholeNumbersWithAFieldSceneEachAndBothTerritoriesAppear) {
    gw::SceneRegistry scenes;
    GameScenes::Register(scenes);
    std::set<std::string> envs;
    std::set<Territory> territories;
    for (const MapField& field : MapFields::All()) {
        SCOPED_TRACE(field.env);
        EXPECT_TRUE(envs.insert(field.env).second) << "one pin per env code";
        // Turning the code into a number and back must give the same text, so "1" passes while
        // "01", "+1" or " 1" would not.
        EXPECT_EQ(std::to_string(std::stoi(field.env)), field.env);
        EXPECT_LE(std::stoi(field.env), MapFields::MaxEnv());
        EXPECT_TRUE(scenes.Has(std::string(GameScenes::kFieldPrefix) + field.env));
        EXPECT_FALSE(field.name.empty());
        // Compares addresses: Find has to hand out the table's own entry, and All must refer to
        // the same lasting table rather than a copy.
        EXPECT_EQ(MapFields::Find(field.env), &field);
        territories.insert(field.territory);
    }
    EXPECT_EQ(territories.size(), 2u);
    EXPECT_EQ(MapFields::Find("99"), nullptr);
}

TEST(MapFields, EachFieldSceneHasTheTerritoryOfItsPin) {
    for (const MapField& field : MapFields::All()) {
        SCOPED_TRACE(field.env);
        const FieldLayout* layout = FieldLayout::Find(field.env);
        ASSERT_NE(layout, nullptr) << "a field scene is laid out for every pin";
        // The two sides use different enums, so each is reduced to "is it SEA" first. That is
        // enough because the test above allows exactly two territories.
        EXPECT_EQ(layout->territory == UIGameManager::Teritory::SEA, field.territory == Territory::SEA);
    }
}
