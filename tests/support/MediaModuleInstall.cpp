// The tests and benchmarks link the media module's code in (the real desa program loads it as
// a file): it is installed before main, so AudioOutput::Open and the window session find it.
#include "engine/core/platform/MediaModule.h"
#include "engine/window/SdlMediaModule.h"

namespace {

const bool installed = [] {
    engine::MediaModule::Install(engine::SdlMediaModule::Instance());
    return true;
}();

}  // namespace
