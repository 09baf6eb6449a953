/*
 * Counts calls in a class private to this translation unit, handed out only as the base type.
 */
#include "VirtualCallee.h"

namespace bench {

namespace {

class CountingCallee : public VirtualCallee {
public:
    void Call() override { ++calls_; }

private:
    int calls_ = 0;
};

}  // namespace

std::unique_ptr<VirtualCallee> VirtualCallee::Make() { return std::make_unique<CountingCallee>(); }

}  // namespace bench
