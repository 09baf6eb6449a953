/*
 * Registers the sound commands and carries them out against the runtime's sound manager, Lua
 * environment and clock. The two commands that look at sounds walk the manager's slots, skip those
 * that are not active, and then ask StateOf for the state of the remaining ones. Muting goes
 * through a Lua variable and not through the sound manager.
 */
#include "app/commands/AudioCommands.h"

#include <cstdio>

#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/commands/ArgumentCheck.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/dialogue/LuaEnvironment.h"
#include "engine/math/FloatText.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;
using State = engine::SoundManager::State;

// Shared by the table's check and the handler's own reading, so the two accept the same range.
constexpr double kMaxTimeScale = 100.0;

// Judges by the state stored in the slot; callers still ask StateOf, which may answer Stopped for
// a slot that passes here.
bool Active(const engine::SoundManager::Sound& s) { return s.state == State::Playing || s.state == State::Paused; }

// Reads the clip's name and the stored state, so it is meant for a slot that passed Active:
// anything not Paused is printed as playing.
std::string Describe(const engine::SoundManager& sounds, const engine::SoundManager::Sound& s) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", static_cast<double>(sounds.TimeOf(s)));
    return s.clip->name() + "  " + engine::SoundTrackName(s.options.track) + "  id " +
           engine::FloatText::FormatInt(s.options.soundId) + "  " + time + " s  volume " +
           engine::FloatText::Format(s.options.volume) + (s.state == State::Paused ? "  paused" : "  playing") +
           (s.options.loop ? "  loop" : "");
}

R Sounds(Host& host, const Args&) {
    auto& sounds = host.runtime().Get<engine::SoundManager>();
    std::string out;
    int count = 0;
    for (const auto& s : sounds.sounds()) {
        // StateOf takes a handle, built here from the slot's index (its distance from the start of
        // the array) and its serial. This needs `s` to be a reference into the array; a copy would
        // give a meaningless index.
        if (!Active(s) || sounds.StateOf({static_cast<int>(&s - sounds.sounds().data()), s.serial}) == State::Stopped)
            continue;
        out += "\n  " + Describe(sounds, s);
        ++count;
    }
    return R::Ok(std::to_string(count) + (count == 1 ? " sound" : " sounds") + out);
}

// The same clip can sit in several slots, so both flags are gathered over all of them before
// judging. "stopped" holds when no slot is playing or paused, which includes a clip name that
// matches nothing.
R ExpectSound(Host& host, const Args& a) {
    auto& sounds = host.runtime().Get<engine::SoundManager>();
    bool playing = false, paused = false;
    std::string found;
    for (const auto& s : sounds.sounds()) {
        if (!Active(s) || !s.clip || s.clip->name() != a[0]) continue;
        const State state = sounds.StateOf({static_cast<int>(&s - sounds.sounds().data()), s.serial});
        playing = playing || state == State::Playing;
        paused = paused || state == State::Paused;
        if (state != State::Stopped) found = Describe(sounds, s);
    }
    const std::string& want = a[1];
    const bool holds = want == "playing" ? playing : want == "paused" ? paused : !playing && !paused;
    // With one copy playing and another paused, the report says "playing".
    const std::string is = playing ? "playing" : paused ? "paused" : "stopped";
    if (!holds) return R::Fail(a[0] + " is " + is + (found.empty() ? "" : ": " + found));
    return R::Ok(a[0] + " is " + is);
}

R Mute(Host& host, const Args& a) {
    // The table's check lets through only "true" and "false", so comparing with "true" settles
    // both cases.
    host.runtime().Get<engine::LuaEnvironment>().SetBool("Mute", a[0] == "true");
    return R::Ok(a[0] == "true" ? "audio muted (Mute = true)" : "audio on (Mute = false)");
}

R TimeScale(Host& host, const Args& a) {
    double v = 1.0;
    // Reads the text again to get the value, as the check returns only a complaint. The message
    // spells out the upper bound, so change it together with kMaxTimeScale.
    if (!ArgumentCheck::ReadNumber(a[0], 0.0, kMaxTimeScale, v)) return R::Bad("timescale takes a number from 0 to 100");
    host.runtime().clock().SetTimeScale(static_cast<float>(v));
    return R::Ok("time scale " + engine::FloatText::Format(static_cast<float>(v)));
}

}  // namespace

void AudioCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    r.Add("sounds", 0, 0, "", Sounds);
    r.Add("expect-sound", 2, 2, "CLIP playing|paused|stopped", ExpectSound,
          C::OneOf(1, {"playing", "paused", "stopped"}));
    r.Add("mute", 1, 1, "true|false", Mute, C::OneOf(0, {"true", "false"}));
    r.Add("timescale", 1, 1, "VALUE", TimeScale, C::Number(0, 0.0, kMaxTimeScale));
}

}  // namespace app
