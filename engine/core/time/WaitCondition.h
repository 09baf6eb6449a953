#pragma once

namespace engine {

// Something a routine can wait on that becomes ready by itself, such as a web request.
// The routine scheduler checks IsReady() once per frame, in the routine phase, and resumes
// the waiting routine in the first check that finds it ready.
class WaitCondition {
public:
    virtual ~WaitCondition() = default;
    virtual bool IsReady() const = 0;
};

}  // namespace engine
