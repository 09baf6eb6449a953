#include "Script/Quests/IAchievementPopUp.h"

namespace Script::Quests {

namespace {
// Set by the implementing type's registration during static initialisation, read afterwards.
IAchievementPopUp::Accessor& RegisteredAccessor() {
    static IAchievementPopUp::Accessor accessor = nullptr;
    return accessor;
}
}  // namespace

IAchievementPopUp::Registration::Registration(Accessor accessor) { RegisteredAccessor() = accessor; }

IAchievementPopUp* IAchievementPopUp::Of(engine::Runtime& world) {
    Accessor accessor = RegisteredAccessor();
    return accessor ? accessor(world) : nullptr;
}

}  // namespace Script::Quests
