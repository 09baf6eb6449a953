#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DesaProcess.h"

namespace {

struct Box {
    float min[3], max[3];
};

// The solid walls of a scene file: every object named "Dinding" with a box collider (unit
// size, so its scale is its extent), at any depth.
void CollectWalls(const nlohmann::json& objects, std::vector<Box>& out) {
    for (const auto& o : objects) {
        bool collider = false;
        for (const auto& c : o.value("components", nlohmann::json::array()))
            collider = collider || c.value("type", "") == "BoxCollider";
        if (collider && o.value("name", "") == "Dinding") {
            Box b{};
            for (int i = 0; i < 3; ++i) {
                float p = o["position"][i].get<float>(), s = o["scale"][i].get<float>();
                b.min[i] = p - s / 2;
                b.max[i] = p + s / 2;
            }
            out.push_back(b);
        }
        if (o.contains("children")) CollectWalls(o["children"], out);
    }
}

// The follower's walk down the road in Jalan: every position the scenario prints keeps the
// villager's capsule (0.3 m) out of the houses' walls, less a few centimetres.
TEST(NpcWalkTest, TheJalanFollowerNeverWalksThroughAWall) {
    const auto root = std::filesystem::path(DESA_CONTENT_DIR).parent_path();
    auto run = testsupport::RunDesaArgs("run " + (root / "tests/scenarios/npc_jalan_follow.scn").string());
    ASSERT_EQ(run.code, 0) << run.output;

    std::ifstream in(root / "content/scenes/Jalan.json");
    std::vector<Box> walls;
    CollectWalls(nlohmann::json::parse(in)["objects"], walls);
    ASSERT_EQ(walls.size(), 6u);

    const std::regex at(R"(Pengikut at \(([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\))");
    int seen = 0;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, at)) continue;
        ++seen;
        const float x = std::stof(m[1]), z = std::stof(m[3]);
        for (const Box& w : walls) {
            const float margin = 0.25f;
            const bool inside = x > w.min[0] - margin && x < w.max[0] + margin && z > w.min[2] - margin &&
                                z < w.max[2] + margin;
            EXPECT_FALSE(inside) << line;
        }
    }
    EXPECT_GE(seen, 17);
}

}  // namespace
