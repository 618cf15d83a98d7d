#include "engine/net/JsonNode.h"

#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gw {
namespace {

const char* kReply = R"({
  "status": "success",
  "message": "ok",
  "data": {
    "uid": "f-1",
    "gameId": 508287,
    "envCode": "3",
    "envNumber": 4,
    "price": 12.5,
    "priceText": "12.75",
    "big": 1e300,
    "huge": 18446744073709551615,
    "negative": -7.9,
    "owned": true,
    "ownedText": "True",
    "nothing": null,
    "word": "mining",
    "pump": [{"location": 2}, {"location": 5}],
    "wallet": [{"walletAddress": "sol-1"}]
  }
})";

TEST(JsonNode, LenientReadsAsATable) {
    const auto parsed = JsonNode::Parse(kReply);
    ASSERT_TRUE(parsed.IsObject());
    const JsonNode data = parsed.root["data"];

    struct Case {
        const char* key;
        std::string text;
        int integer;
        double real;
        bool flag;
    };
    const Case cases[] = {
        // key          AsString     AsInt  AsDouble AsBool
        {"uid", "f-1", 0, 0.0, false},
        {"gameId", "508287", 508287, 508287.0, true},
        {"envCode", "3", 3, 3.0, true},  // a string holding a number reads as that number
        {"envNumber", "4", 4, 4.0, true},  // a number read as text gives its decimal text
        {"price", "12.5", 12, 12.5, true},
        {"priceText", "12.75", 12, 12.75, true},
        {"big", "1e+300", std::numeric_limits<int>::max(), 1e300, true},
        {"huge", "18446744073709551615", std::numeric_limits<int>::max(), 18446744073709551615.0, true},
        {"negative", "-7.9", -7, -7.9, true},
        {"owned", "true", 1, 1.0, true},
        {"ownedText", "True", 0, 0.0, true},
        {"nothing", "", 0, 0.0, false},
        {"word", "mining", 0, 0.0, false},
        {"pump", "", 0, 0.0, false},
        {"missing", "", 0, 0.0, false},
    };
    for (const auto& c : cases) {
        const JsonNode node = data[c.key];
        EXPECT_EQ(node.AsString(), c.text) << c.key;
        EXPECT_EQ(node.AsInt(), c.integer) << c.key;
        EXPECT_DOUBLE_EQ(node.AsDouble(), c.real) << c.key;
        EXPECT_EQ(node.AsBool(), c.flag) << c.key;
    }
    EXPECT_FLOAT_EQ(data["price"].AsFloat(), 12.5f);
    EXPECT_EQ(data["big"].AsFloat(), std::numeric_limits<float>::max());  // clamped, never undefined
    EXPECT_EQ(data["huge"].AsInt64(), std::numeric_limits<std::int64_t>::max());
}

TEST(JsonNode, AbsentIsToldFromNullAndPositionsReadWithDefaults) {
    const JsonNode data = JsonNode::Parse(kReply).root["data"];
    EXPECT_TRUE(data["missing"].IsAbsent());
    EXPECT_FALSE(data["missing"].IsNull());
    EXPECT_TRUE(data["nothing"].IsNull());
    EXPECT_FALSE(data["nothing"].IsAbsent());
    EXPECT_TRUE(data.Has("nothing"));
    EXPECT_FALSE(data.Has("missing"));

    // Positional reads: in range, out of range, negative, on a non-array.
    EXPECT_EQ(data["wallet"][0]["walletAddress"].AsString(), "sol-1");
    EXPECT_EQ(data["wallet"][1]["walletAddress"].AsString(), "");
    EXPECT_TRUE(data["wallet"][2].IsAbsent());
    EXPECT_TRUE(data["wallet"][-1].IsAbsent());
    EXPECT_TRUE(data["uid"][0].IsAbsent());
    EXPECT_EQ(data["pump"][std::size_t{1}]["location"].AsInt(), 5);
    // Keys on non-objects and chains through absent nodes stay absent.
    EXPECT_TRUE(data["uid"]["x"].IsAbsent());
    EXPECT_EQ(data["missing"]["deeper"][3]["key"].AsInt(), 0);
    EXPECT_EQ(data["missing"].Size(), 0u);

    int sum = 0;
    for (const JsonNode pump : data["pump"]) sum += pump["location"].AsInt();
    EXPECT_EQ(sum, 7);
    int visited = 0;
    for (const JsonNode element : data["missing"]) visited += element.AsInt() + 1;
    for (const JsonNode element : data["uid"]) visited += element.AsInt() + 1;
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(data["pump"].Size(), 2u);
}

TEST(JsonNode, BodiesThatAreNotJsonObjectsAreToldApart) {
    struct Case {
        std::string text;
        JsonParseStatus status;
    };
    const Case cases[] = {
        {R"({"message":"x"})", JsonParseStatus::Object},
        {"[1,2]", JsonParseStatus::NotObject},
        {"\"text\"", JsonParseStatus::NotObject},
        {"", JsonParseStatus::Invalid},
        {"<html>Bad gateway</html>", JsonParseStatus::Invalid},
        {R"({"message":"cut off)", JsonParseStatus::Invalid},
        {"{\"bad\":\"\xff\"}", JsonParseStatus::Invalid},
        {std::string(100000, '['), JsonParseStatus::Invalid},
        {std::string(JsonNode::kMaxDepth, '[') + std::string(JsonNode::kMaxDepth, ']'), JsonParseStatus::NotObject},
    };
    for (const auto& c : cases) {
        const auto parsed = JsonNode::Parse(c.text);
        EXPECT_EQ(parsed.status, c.status) << c.text.substr(0, 40);
        EXPECT_EQ(parsed.IsJson(), c.status != JsonParseStatus::Invalid);
        if (c.status == JsonParseStatus::Invalid) {
            EXPECT_TRUE(parsed.root.IsObject());
            EXPECT_EQ(parsed.root.Size(), 0u);
        }
        // Whatever came in, the envelope reads stay lenient.
        EXPECT_EQ(parsed.root["status"].AsString(), "");
        EXPECT_EQ(parsed.root["data"]["currentBalance"].AsDouble(), 0.0);
    }
}

TEST(JsonNode, NodesShareTheirTreeAndDumpInTextOrder) {
    JsonNode pump;
    {
        const auto parsed = JsonNode::Parse(R"({"z":1,"a":{"uid":"p-1","n":[true,null,2.5]}})");
        EXPECT_EQ(parsed.root.Dump(), R"({"z":1,"a":{"uid":"p-1","n":[true,null,2.5]}})");
        EXPECT_EQ(parsed.root.Keys(), (std::vector<std::string>{"z", "a"}));
        pump = parsed.root["a"];
    }
    // The sub-node keeps the tree alive after the result is gone.
    EXPECT_EQ(pump["uid"].AsString(), "p-1");
    const JsonNode copy = pump;
    EXPECT_EQ(&copy.Raw(), &pump.Raw());
    EXPECT_EQ(JsonNode().Dump(), "");
    EXPECT_TRUE(JsonNode().Raw().is_null());
    EXPECT_EQ(JsonNode::FromJson(nlohmann::ordered_json{{"k", "\xff"}}).Dump(), "{\"k\":\"\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace gw
