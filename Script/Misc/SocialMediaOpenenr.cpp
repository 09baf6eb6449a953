/*
 * Passes a fixed profile link to the world's URL opener, and registers the method by name.
 */
#include "Script/Misc/SocialMediaOpenenr.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/services/UrlOpener.h"

namespace Script::Misc {

// The link has an app's own scheme, so the device needs something that handles it.
void SocialMediaOpenenr::OpenInstagram() { world().Get<engine::UrlOpener>().OpenURL(kProfileLink); }

namespace {
const engine::TypeRegistration<SocialMediaOpenenr> kSocialMediaOpenenr("SocialMediaOpenenr", [](auto& t) {
    t.Method("OpenInstagram", &SocialMediaOpenenr::OpenInstagram);
});
}  // namespace

}  // namespace Script::Misc
