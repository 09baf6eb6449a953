/*
 * Hands the configured address to the engine's URL opener, as a method that reflection can call by
 * name.
 */
#include "Script/Uis/OpenURL.h"

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/services/UrlOpener.h"

namespace Script::Uis {

void OpenURL::OpenUrl() {
    // An empty field is reported with this component as the log context, and the opener is not
    // called.
    if (url.empty()) {
        engine::Log::Warning("URL belum diisi di inspector!", this);
        return;
    }
    world().Get<engine::UrlOpener>().OpenURL(url);
}

namespace {
const engine::TypeRegistration<OpenURL> kOpenURL("OpenURL", [](auto& t) {
    t.Field("url", &OpenURL::url).Header("URL tujuan (misalnya halaman donasi atau daftar donatur)");
    t.Method("OpenUrl", &OpenURL::OpenUrl);
});
}  // namespace

}  // namespace Script::Uis
