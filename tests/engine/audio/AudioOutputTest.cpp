/*
 * Checks sound output by recording what the device mixes, by asking OpenAL for its listener and by
 * stepping simulated time without a device. Tests that need their own OpenAL configuration run in
 * a child process through EXPECT_EXIT: the helper sets the configuration, opens the output, checks
 * with CHILD_EXPECT and ends in exit(0), which the parent expects. A voice ends by the runtime's
 * clock, while an open device plays in real time, so the recording test has to wait for both.
 */
#include "engine/audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <AL/al.h>

#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContent.h"
#include "tests/support/WaveRecording.h"

namespace {

using testsupport::Mixed;
using testsupport::ReadMixed;
using testsupport::UseConfig;
using testsupport::WriteTone;

// A sum of squares, not an average, so it grows with length. It suits comparing the two channels
// of one recording.
double Energy(const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += static_cast<double>(v) * v;
    return e;
}

// How long the signal stays above a small threshold, from its first to its last loud sample.
double AudibleSeconds(const Mixed& m) {
    // -1 marks that no loud sample was found; a silent recording then yields 0 seconds.
    long first = -1, last = -1;
    for (std::size_t i = 0; i < m.left.size(); ++i) {
        if (std::fabs(m.left[i]) + std::fabs(m.right[i]) > 0.01f) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
        }
    }
    // At a rate of 44100, for example, first and last loud samples 17640 apart give 0.4 s.
    return first < 0 ? 0.0 : static_cast<double>(last - first) / m.rate;
}

// Plays a 0.4 s tone at `x`, a little ahead of a listener at the origin, and measures the recorded
// file. It never returns: it ends the child process.
void PlaysOnTheSideItStands(float x, bool louderRight) {
    testsupport::TempFolder dir("desa-audio");
    std::string wav = (dir.path() / "mixed.wav").string();
    // The configuration has to be in place before Open, as it sends the sound to a file instead of
    // a real device.
    UseConfig(dir, "[general]\ndrivers = wave\n[wave]\nfile = " + wav + "\n");
    std::string tone = (dir.path() / "tone.wav").string();
    WriteTone(tone, 0.4);
    {
        engine::Runtime runtime;
        auto& out = runtime.Get<engine::AudioOutput>();
        CHILD_EXPECT(out.Open());
        const engine::AudioClip* clip = out.LoadClip(tone);
        CHILD_EXPECT(clip && std::fabs(clip->length() - 0.4f) < 0.001f);
        out.PlaceListener(engine::Vector3(0, 0, 0), engine::Vector3::forward(), engine::Vector3::up());
        engine::VoiceSettings at;
        at.position = engine::Vector3(x, 0, 2);
        int voice = out.Play(clip, at);
        CHILD_EXPECT(voice > 0 && out.IsPlaying(voice));
        // The wave writer mixes in real time: wait for the device to finish the voice.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The 5 s deadline is shared with the wait for the device below, so a voice that never
        // ends fails the test instead of hanging it.
        while (out.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
            // Stepping moves the simulated clock that ends the voice; the sleep keeps it from
            // running far ahead of the device.
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        CHILD_EXPECT(!out.IsPlaying(voice));
        // Its clock is simulated; the device plays out in real time what it still has.
        while (!out.deviceQuiet() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The recording is read only after the output is closed and the runtime has gone out of
        // scope, when nothing writes to it any more.
        out.Close();
    }
    Mixed m;
    CHILD_EXPECT(ReadMixed(wav, m));
    double seconds = AudibleSeconds(m);
    // The parent matches "audible" in this output, and the numbers help when a check below fails.
    std::fprintf(stderr, "audible %.3f s, left %.1f, right %.1f\n", seconds, Energy(m.left), Energy(m.right));
    // The tone's 0.4 s with 0.05 s allowed either way.
    CHILD_EXPECT(seconds > 0.35 && seconds < 0.45);
    double near = louderRight ? Energy(m.right) : Energy(m.left);
    double far = louderRight ? Energy(m.left) : Energy(m.right);
    // The ratio shows the side; the floor of 1.0 rules out a nearly silent recording, where 0.02
    // against 0.001 would pass the ratio alone.
    CHILD_EXPECT(near > 4 * far && near > 1.0);
    std::exit(0);
}

TEST(AudioOutputTest, AClipAtAPositionSoundsForItsLengthOnItsSide) {
    EXPECT_EXIT(PlaysOnTheSideItStands(3.0f, true), testing::ExitedWithCode(0), "audible");
    EXPECT_EXIT(PlaysOnTheSideItStands(-3.0f, false), testing::ExitedWithCode(0), "audible");
}

void RunsSilentWithoutADevice() {
    testsupport::TempFolder dir("desa-audio");
    // No driver has this name, so Open finds no device even on a machine with sound.
    UseConfig(dir, "[general]\ndrivers = no-such-driver\n");
    std::string tone = (dir.path() / "tone.wav").string();
    WriteTone(tone, 0.5);
    engine::CaptureLogSink log;
    engine::Runtime runtime;
    auto& out = runtime.Get<engine::AudioOutput>();
    CHILD_EXPECT(!out.Open());
    CHILD_EXPECT(!out.Open());  // asked again: still one line
    CHILD_EXPECT(log.entries().size() == 1 && log.Contains("no sound device"));
    const engine::AudioClip* clip = out.LoadClip(tone);
    CHILD_EXPECT(clip && std::fabs(clip->length() - 0.5f) < 0.001f);
    int voice = out.Play(clip, engine::VoiceSettings{});
    // Play still hands out a positive voice number, so game code need not know that it is silent.
    CHILD_EXPECT(voice > 0);
    // The clip lasts 0.5 s: at 0.45 s the voice still plays, and 0.1 s later, at 0.55 s, it has
    // ended. With no device, simulated time alone decides this.
    runtime.StepSeconds(0.45);
    CHILD_EXPECT(out.IsPlaying(voice));
    runtime.StepSeconds(0.1);
    CHILD_EXPECT(!out.IsPlaying(voice));
    // Loading and playing add nothing to the one line from Open.
    CHILD_EXPECT(log.entries().size() == 1);
    std::exit(0);
}

TEST(AudioOutputTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    EXPECT_EXIT(RunsSilentWithoutADevice(), testing::ExitedWithCode(0), "");
}

// Reads the listener back from OpenAL itself, so it checks what the library was told rather than
// the engine's own copy.
void ListenerFollowsTheMainCamera() {
    testsupport::TempFolder dir("desa-audio");
    UseConfig(dir, "[general]\ndrivers = wave\n[wave]\nfile = " + (dir.path() / "mixed.wav").string() + "\n");
    engine::Runtime runtime;
    auto& out = runtime.Get<engine::AudioOutput>();
    CHILD_EXPECT(out.Open());
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    // The tag marks this camera as the main one, which the listener is to follow.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition(engine::Vector3(5, 1, 2));
    eye->transform()->SetEulerAngles(engine::Vector3(0, 90, 0));  // facing +x
    // The camera's new place reaches OpenAL during a step, so it must come before the queries.
    runtime.Step();
    // OpenAL returns the orientation as six floats: forward in o[0] to o[2], up in o[3] to o[5].
    float p[3], o[6];
    alGetListenerfv(AL_POSITION, p);
    alGetListenerfv(AL_ORIENTATION, o);
    std::fprintf(stderr, "listener at %g %g %g facing %g %g %g\n", p[0], p[1], p[2], o[0], o[1], o[2]);
    // OpenAL's z is the engine's -z.
    CHILD_EXPECT(std::fabs(p[0] - 5) < 1e-4f && std::fabs(p[1] - 1) < 1e-4f && std::fabs(p[2] + 2) < 1e-4f);
    CHILD_EXPECT(std::fabs(o[0] - 1) < 1e-4f && std::fabs(o[1]) < 1e-4f && std::fabs(o[2]) < 1e-4f);
    // The y part of the up vector: turning about the vertical axis leaves up pointing up.
    CHILD_EXPECT(std::fabs(o[4] - 1) < 1e-4f);
    // A voice following an object moves with it.
    std::string tone = (dir.path() / "tone.wav").string();
    // A full second, so the voice cannot simply run out during the two steps below.
    WriteTone(tone, 1.0);
    engine::GameObject* bird = engine::GameObject::Create("Bird");
    engine::VoiceSettings follow;
    follow.follow = bird->transform();
    int voice = out.Play(out.LoadClip(tone), follow);
    bird->transform()->SetPosition(engine::Vector3(-3, 0, 4));
    runtime.Step();
    CHILD_EXPECT(out.IsPlaying(voice));
    // The voice still names this object's transform when the object goes away, and must cope with
    // that at the next step.
    engine::Object::Destroy(bird);
    runtime.Step();
    CHILD_EXPECT(out.IsPlaying(voice));  // the voice stays where its object last was
    out.Close();
    std::exit(0);
}

TEST(AudioOutputTest, TheListenerFollowsTheMainCamera) {
    EXPECT_EXIT(ListenerFollowsTheMainCamera(), testing::ExitedWithCode(0), "listener at");
}

// Open is not called here, yet voices start and run out in simulated time.
TEST(AudioOutputTest, VoicesAndClipsRefuseBadInput) {
    engine::CaptureLogSink log;
    engine::Runtime runtime;
    auto& out = runtime.Get<engine::AudioOutput>();
    EXPECT_EQ(out.LoadClip("/no/such/clip.wav"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read the clip"));
    // 0 stands for no voice, which is why the successful plays elsewhere are checked to be above
    // 0.
    EXPECT_EQ(out.Play(nullptr, {}), 0);
    out.Stop(12345);  // unknown voices are ignored
    EXPECT_FALSE(out.IsPlaying(0));

    testsupport::TempFolder dir("desa-audio");
    std::string tone = (dir.path() / "tone.wav").string();
    WriteTone(tone, 1.0);
    const engine::AudioClip* clip = out.LoadClip(tone);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(out.LoadClip(tone), clip);  // decoded once
    engine::VoiceSettings loop;
    loop.loop = true;
    // A pitch that is not a number must not keep the loop from starting or make it end early.
    loop.pitch = std::nanf("");
    int looping = out.Play(clip, loop);
    // The loop already holds one voice, so asking for kVoices more is one too many and brings the
    // warning.
    for (int i = 0; i < engine::AudioOutput::kVoices; ++i) out.Play(clip, {});
    EXPECT_TRUE(log.Contains("every voice is busy"));
    // Longer than the 1 s tone, so the one-shot voices have ended and only the loop is left in the
    // count.
    runtime.StepSeconds(1.5);
    EXPECT_TRUE(out.IsPlaying(looping));  // a loop plays on
    EXPECT_EQ(out.playingCount(), 1);
    out.Stop(looping);
    EXPECT_EQ(out.playingCount(), 0);
}

}  // namespace
