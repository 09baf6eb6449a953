#pragma once

namespace engine {

// One play of the sound manager. It stays safe to hold after the sound is freed: the manager
// then answers for it as stopped.
struct SoundHandle {
    int slot = -1;
    unsigned serial = 0;
    bool valid() const { return slot >= 0; }
};

}  // namespace engine
