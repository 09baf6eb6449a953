#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace Script::Quests {

// What the achievement quest action needs of the level's HUD: its achievement pop-up. The HUD
// manager implements it and registers how a world's one is reached (its per-scene singleton's
// accessor), so quests do not depend on the HUD.
class IAchievementPopUp {
public:
    virtual void ShowAchievement(std::string title, std::string descriptns) = 0;

    using Accessor = IAchievementPopUp* (*)(engine::Runtime& world);

    // Made once, at program start, by the type that implements the pop-up.
    struct Registration {
        explicit Registration(Accessor accessor);
    };

    // The level's pop-up in this world, as the registered accessor finds (or makes) it; none
    // when no type registered one.
    static IAchievementPopUp* Of(engine::Runtime& world);

protected:
    ~IAchievementPopUp() = default;
};

}  // namespace Script::Quests
