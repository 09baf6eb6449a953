/*
 * Sets a fresh rotation, scale and height on its own object, drawing from the world's shared
 * random numbers. Values replace the old ones instead of adding to them, so repeated calls do not
 * build up.
 */
#include "Script/Misc/PlacementHelper.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/core/RandomNumbers.h"

namespace Script::Misc {

void PlacementHelper::Randomize() {
    auto& random = world().Get<engine::RandomNumbers>();
    engine::Transform* t = transform();
    if (RandomizeRotation) {
        // Separate statements fix the order of the draws as x, y, z; C++ leaves the evaluation
        // order of function arguments open.
        const float x = random.Range(RandomRotationMin.x, RandomRotationMax.x);
        const float y = random.Range(RandomRotationMin.y, RandomRotationMax.y);
        const float z = random.Range(RandomRotationMin.z, RandomRotationMax.z);
        t->SetRotation(engine::Quaternion::Euler(x, y, z));
    }
    if (RandomizeScale) {
        engine::Vector3 scale;
        if (IsScaleUniform) {
            // One draw serves all three axes and uses only the x bounds. With the defaults, a draw
            // of 1.5 gives (1.5, 1.5, 1.5).
            const float s = random.Range(RandomScaleMin.x, RandomScaleMax.x);
            scale = engine::Vector3(s, s, s);
        } else {
            scale = engine::Vector3(random.Range(RandomScaleMin.x, RandomScaleMax.x),
                                    random.Range(RandomScaleMin.y, RandomScaleMax.y),
                                    random.Range(RandomScaleMin.z, RandomScaleMax.z));
        }
        t->SetLocalScale(scale);
    }
    // Runs even with both flags off. The height is replaced, not shifted: from (3, 7, 2) with
    // YOffset 0 the object goes to (3, 0, 2).
    const engine::Vector3 at = t->position();
    t->SetPosition(engine::Vector3(at.x, YOffset, at.z));
}

namespace {
const engine::TypeRegistration<PlacementHelper> kPlacementHelper("PlacementHelper", [](auto& t) {
    t.Field("RandomizeRotation", &PlacementHelper::RandomizeRotation);
    t.Field("RandomizeScale", &PlacementHelper::RandomizeScale);
    t.Field("IsScaleUniform", &PlacementHelper::IsScaleUniform);
    t.Field("RandomScaleMin", &PlacementHelper::RandomScaleMin);
    t.Field("RandomScaleMax", &PlacementHelper::RandomScaleMax);
    t.Field("RandomRotationMin", &PlacementHelper::RandomRotationMin);
    t.Field("RandomRotationMax", &PlacementHelper::RandomRotationMax);
    t.Field("YOffset", &PlacementHelper::YOffset);
    t.Method("Randomize", &PlacementHelper::Randomize);
});
}  // namespace

}  // namespace Script::Misc
