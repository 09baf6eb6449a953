// The tests link the media module's code in (the real desa program loads it as a file): it is
// installed before any test runs, so AudioOutput::Open and the window code find it.
#include "engine/core/platform/MediaModule.h"
#include "engine/window/SdlMediaModule.h"

namespace {

const bool installed = [] {
    engine::MediaModule::Install(engine::SdlMediaModule::Instance());
    return true;
}();

}  // namespace
