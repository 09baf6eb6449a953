/*
 * Writes the authored message to the log at info level, passing the effect itself along with it.
 */
#include "engine/feedback/LogFeedback.h"

#include "engine/core/platform/Log.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace engine {

void LogFeedback::Play() { Log::Info(message, this); }

namespace {
const TypeRegistration<LogFeedback> kLogFeedback("LogFeedback", [](auto& t) { t.Field("message", &LogFeedback::message); });
}  // namespace

}  // namespace engine
