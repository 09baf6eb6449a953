#pragma once

#include <memory>

namespace bench {

// An object with one virtual call, made in another file so that the caller cannot see which
// override it calls (as Runtime::Step cannot see the component types it dispatches to).
class VirtualCallee {
public:
    virtual ~VirtualCallee() = default;
    virtual void Call() = 0;

    static std::unique_ptr<VirtualCallee> Make();
};

}  // namespace bench
