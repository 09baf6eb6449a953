/*
 * Drives the sound pool through its public calls and reads the results back by handle, by
 * reference count and from the captured log. Most tests share a fixture world without a device:
 * they play clips, step the world and check states, so time moves only when a test steps it. One
 * test replays the same script with and without a device in a child process and compares the two
 * runs as strings. The last one damages a good WAV file in several ways and loads each copy
 * through the audio output.
 */
#include "engine/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/WaveRecording.h"

namespace {

using State = engine::SoundManager::State;

// A headless world (no device: every voice runs on its own clock) with two clips, 1 s and 2 s.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // The folder has to be set before the first Acquire, which finds clips by name in it. Each
        // Acquire also takes a reference that the fixture keeps, and the reference-count test
        // below includes it in its numbers.
        loader.SetContentFolder(content.path());
        one = Clip("one");
        two = Clip("two");
    }
    const engine::AudioClip* Clip(const std::string& name) {
        return static_cast<const engine::AudioClip*>(loader.Acquire(name, engine::AudioClip::kAssetType));
    }
    engine::PlayOptions WithId(int id, bool persistent = false) {
        engine::PlayOptions o;
        o.soundId = id;
        o.persistent = persistent;
        return o;
    }

    // Members are built in this order: the log first, to catch lines from the world's start, then
    // the clip folder, then the world. The two references below bind to objects inside the world,
    // so they must stay after it.
    engine::CaptureLogSink log;
    testsupport::TestContent content{{{"one", 1.0}, {"two", 2.0}}};
    testsupport::TestRuntime world;
    engine::AssetLoader& loader = world.Get<engine::AssetLoader>();
    engine::SoundManager& sounds = world.Get<engine::SoundManager>();
    const engine::AudioClip* one = nullptr;
    const engine::AudioClip* two = nullptr;
};

TEST_F(SoundManagerTest, DefaultsAreTheSfxTrackAtFullVolumeTwoDimensionalAndNotPersistent) {
    const engine::PlayOptions o = engine::SoundManager::DefaultPlayOptions();
    EXPECT_EQ(o.track, engine::SoundTrack::Sfx);
    EXPECT_EQ(o.volume, 1.0f);
    EXPECT_EQ(o.pitch, 1.0f);
    EXPECT_FALSE(o.loop);
    EXPECT_EQ(o.spatialBlend, 0.0f);
    EXPECT_EQ(o.position, engine::Vector3());
    EXPECT_EQ(o.soundId, 0);
    EXPECT_FALSE(o.persistent);
}

TEST_F(SoundManagerTest, AClipPlaysForItsLengthOverItsPitchAndAPauseHoldsItsClock) {
    engine::PlayOptions fast;
    fast.pitch = 2.0f;
    auto a = sounds.Play(two, fast);                 // 2 s at pitch 2: 1 s
    // Pausing at 0.9 s leaves 1.1 s of this sound. The 5.2 s spent paused do not count, so 1.0 s
    // after the resume it is at 1.9 s and still plays, and 0.2 s later it has passed its 2 s.
    auto b = sounds.Play(two, WithId(5));            // 2 s
    world.StepSeconds(0.9);
    EXPECT_EQ(sounds.StateOf(a), State::Playing);
    sounds.Pause(5);
    EXPECT_EQ(sounds.StateOf(b), State::Paused);
    world.StepSeconds(0.2);
    EXPECT_EQ(sounds.StateOf(a), State::Stopped);
    world.StepSeconds(5.0);
    EXPECT_EQ(sounds.StateOf(b), State::Paused);  // paused sounds wait
    sounds.Resume(5);
    world.StepSeconds(1.0);
    EXPECT_EQ(sounds.StateOf(b), State::Playing);
    world.StepSeconds(0.2);
    EXPECT_EQ(sounds.StateOf(b), State::Stopped);
}

TEST_F(SoundManagerTest, ControlsByIdReachTheFirstSoundStartedWithThatId) {
    // Two sounds may share an ID. The first Stop takes the older one, and the second Stop passes
    // over that stopped sound and reaches the next one still playing.
    auto first = sounds.Play(two, WithId(7));
    auto second = sounds.Play(two, WithId(7));
    auto other = sounds.Play(two, WithId(8));
    sounds.Stop(7);
    EXPECT_EQ(sounds.StateOf(first), State::Stopped);
    EXPECT_EQ(sounds.StateOf(second), State::Playing);
    sounds.Stop(7);
    EXPECT_EQ(sounds.StateOf(second), State::Stopped);
    EXPECT_EQ(sounds.StateOf(other), State::Playing);
    // ID 0 is no ID: it reaches nothing, not even sounds without one.
    auto plain = sounds.Play(one, {});
    sounds.Free(0);
    sounds.Stop(0);
    EXPECT_EQ(sounds.StateOf(plain), State::Playing);
    // Free gives the place back; a stopped sound keeps it until then.
    EXPECT_EQ(sounds.activeCount(), 2);
    // Counts occupied places, not playing sounds: two stopped with ID 7, plus "other" and "plain",
    // make 4, while activeCount sees only the last two. Each Free(7) then empties one stopped
    // place, leaving 2.
    int held = 0;
    for (const auto& s : sounds.sounds()) held += s.state != State::Free ? 1 : 0;
    EXPECT_EQ(held, 4);
    sounds.Free(7);
    sounds.Free(7);
    held = 0;
    for (const auto& s : sounds.sounds()) held += s.state != State::Free ? 1 : 0;
    EXPECT_EQ(held, 2);
}

TEST_F(SoundManagerTest, TrackVolumesScaleTheirSoundsAndRefuseBadValues) {
    sounds.SetTrackVolume(engine::SoundTrack::Music, 0.5f);
    EXPECT_EQ(sounds.trackVolume(engine::SoundTrack::Music), 0.5f);
    EXPECT_EQ(sounds.trackVolume(engine::SoundTrack::Sfx), 1.0f);
    sounds.SetTrackVolume(engine::SoundTrack::Ui, -1.0f);
    // NaN compares false with everything, so a plain "less than zero" test would let it through.
    // Both refused values leave the volume at 1 and log one line each.
    sounds.SetTrackVolume(engine::SoundTrack::Ui, std::nanf(""));
    EXPECT_EQ(sounds.trackVolume(engine::SoundTrack::Ui), 1.0f);
    EXPECT_EQ(log.Count("track must be a number"), 2);
}

TEST_F(SoundManagerTest, ASceneLoadFreesTheSoundsThatAreNotPersistentAndNotNewer) {
    auto old = sounds.Play(one, WithId(1));
    engine::PlayOptions loop = WithId(2, true);
    // Looping keeps this sound from ending by itself, so only the scene load could stop it.
    loop.loop = true;
    auto kept = sounds.Play(one, loop);
    world.Step();
    world.CreateScene("Next");
    // The old sounds go during the Step that follows, not inside CreateScene. A sound started
    // between the two is therefore already in the pool when they are freed, and has to be told
    // apart by its age.
    auto fresh = sounds.Play(one, WithId(3));  // started after the scene was made, as its Start would
    world.Step();
    EXPECT_EQ(sounds.StateOf(old), State::Stopped);
    EXPECT_EQ(sounds.StateOf(kept), State::Playing);
    EXPECT_EQ(sounds.StateOf(fresh), State::Playing);
    EXPECT_EQ(sounds.activeCount(), 2);
}

TEST_F(SoundManagerTest, AFullPoolGivesTheOldestSoundThatIsNotPersistentsPlaceWithOneLine) {
    std::vector<engine::SoundHandle> handles;
    handles.push_back(sounds.Play(two, WithId(100, true)));  // the oldest, but persistent
    // Starts at 1 because the persistent sound already holds one place, so the pool ends exactly
    // full. The next Play must pass over handles[0] and take the place of handles[1], whose handle
    // then reads Stopped.
    for (int i = 1; i < engine::SoundManager::kPoolSize; ++i) handles.push_back(sounds.Play(two, WithId(100 + i)));
    ASSERT_EQ(sounds.activeCount(), engine::SoundManager::kPoolSize);
    auto extra = sounds.Play(one, WithId(999));
    EXPECT_EQ(sounds.StateOf(extra), State::Playing);
    EXPECT_EQ(sounds.StateOf(handles[0]), State::Playing);
    EXPECT_EQ(sounds.StateOf(handles[1]), State::Stopped);
    EXPECT_EQ(log.Count("makes way for 'one'"), 1);
    EXPECT_EQ(sounds.activeCount(), engine::SoundManager::kPoolSize);
}

TEST_F(SoundManagerTest, APoolOfPersistentSoundsRefusesOneMore) {
    // IDs start at 1 because 0 means no ID. With every place persistent there is nothing to evict,
    // so Play returns an invalid handle and logs the reason.
    for (int i = 0; i < engine::SoundManager::kPoolSize; ++i) sounds.Play(two, WithId(1 + i, true));
    auto extra = sounds.Play(one, {});
    EXPECT_FALSE(extra.valid());
    EXPECT_TRUE(log.Contains("hold persistent sounds; 'one' is not played"));
}

TEST_F(SoundManagerTest, AClipHandedBackWhileItPlaysIsFreedOnlyWhenItsSoundIs) {
    sounds.Play(one, WithId(4));
    // One reference is the fixture's and one belongs to the playing sound. Release drops the
    // first, Free drops the second, and only then is the clip unloaded.
    EXPECT_EQ(loader.References(one), 2);
    loader.Release(one);
    EXPECT_EQ(loader.References(one), 1);  // the sound holds it
    ASSERT_EQ(sounds.activeCount(), 1);
    sounds.Free(4);
    EXPECT_EQ(loader.References(one), 0);
    EXPECT_EQ(loader.loadedCount(), 1);  // "two" is still held by the test
}

// What plays, frame by frame, for a few sounds of different lengths, pitches and pauses.
std::string Timeline(const std::string& content, bool device) {
    engine::Runtime world;
    // The device is opened before any sound starts, so every voice of this run has it from its
    // first frame.
    if (device) CHILD_EXPECT(world.Get<engine::AudioOutput>().Open());
    auto& loader = world.Get<engine::AssetLoader>();
    loader.SetContentFolder(content);
    auto clip = [&](const char* name) {
        return static_cast<const engine::AudioClip*>(loader.Acquire(name, engine::AudioClip::kAssetType));
    };
    auto& sounds = world.Get<engine::SoundManager>();
    engine::PlayOptions slow, fast, held;
    // At these pitches the sounds last 1 / 0.5 = 2 s and 2 / 3 = 0.67 s. The third keeps pitch 1
    // and carries ID 9, so the loop can pause it.
    slow.pitch = 0.5f, fast.pitch = 3.0f, held.soundId = 9;
    fast.spatialBlend = 1.0f;
    std::vector<engine::SoundHandle> handles{sounds.Play(clip("one"), slow), sounds.Play(clip("two"), fast),
                                             sounds.Play(clip("one"), held)};
    std::string out;
    for (int frame = 0; frame < 200; ++frame) {
        // Pause and resume come before the frame's Step, so the state written for that frame
        // already shows them. The sound is held for the 60 frames from 20 to 79.
        if (frame == 20) sounds.Pause(9);
        if (frame == 80) sounds.Resume(9);
        world.Step();
        // Each frame adds one digit per sound and a space, 4 characters in all, which is why the
        // caller divides the length by 4 to get frames.
        for (auto h : handles) out += static_cast<char>('0' + static_cast<int>(sounds.StateOf(h)));
        out += ' ';
    }
    return out;
}

void SameWithAndWithoutADevice() {
    testsupport::TempFolder dir("desa-audio");
    // The wave driver writes the mix to a file, so the run with a device needs no sound hardware.
    // The config must be in place before the device is opened.
    testsupport::UseConfig(dir, "[general]\ndrivers = wave\n[wave]\nfile = " + (dir.path() / "mix.wav").string() + "\n");
    testsupport::TestContent content{{{"one", 1.0}, {"two", 2.0}}};
    const std::string silent = Timeline(content.path(), false);
    const std::string heard = Timeline(content.path(), true);
    CHILD_EXPECT(silent == heard);
    // Two equal strings would prove little if no sound ever changed state, so two particular state
    // digits must turn up as well.
    CHILD_EXPECT(silent.find('3') != std::string::npos && silent.find('2') != std::string::npos);
    std::fprintf(stderr, "the same %zu frames\n", silent.size() / 4);
    // EXPECT_EXIT needs the child process to end by itself with code 0, and matches the line
    // printed to stderr just before.
    std::exit(0);
}

// Each voice keeps its own clock, so what plays is the same on a device and without one.
TEST(SoundManagerDeviceTest, WhatPlaysIsTheSameWithAndWithoutADevice) {
    EXPECT_EXIT(SameWithAndWithoutADevice(), testing::ExitedWithCode(0), "the same 200 frames");
}

// Bad WAV files are one line each, naming why, and play nothing.
TEST(WavFileTest, BrokenFilesAreRefusedWithTheirReason) {
    testsupport::TempFolder dir("desa-wav");
    auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream((dir.path() / name).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return (dir.path() / name).string();
    };
    const std::string good = (dir.path() / "good.wav").string();
    testsupport::WriteTone(good, 0.5);
    std::ifstream in(good, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    std::vector<unsigned char> floats = bytes;
    floats[20] = 3;  // IEEE float
    std::vector<unsigned char> surround = bytes;
    // The format chunk's body starts at byte 20, after 12 bytes of RIFF header and 8 of chunk
    // header. The format tag is at 20 and the channel count at 22, both with the low byte first.
    surround[22] = 6;
    // The 30-byte file ends inside the format chunk, whose 16 bytes would run to byte 36. The
    // half-length file keeps its header but holds less data than it declares.
    struct Case {
        std::string file;
        const char* reason;
    } cases[] = {{write("truncated.wav", truncated), "truncated"},
                 {write("float.wav", floats), "not PCM (format 3)"},
                 {write("surround.wav", surround), "6 channels"},
                 {write("text.wav", {'h', 'e', 'l', 'l', 'o'}), "not a RIFF/WAVE file"},
                 {write("header.wav", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 30)), "format chunk"},
                 {(dir.path() / "missing.wav").string(), "cannot be opened"}};
    engine::CaptureLogSink log;
    engine::Runtime world;
    auto& out = world.Get<engine::AudioOutput>();
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(out.LoadClip(c.file), nullptr) << c.file;
        // Stops the test when there is no single line, because entries()[0] is read next. Clearing
        // the log for each case keeps an earlier reason from matching.
        ASSERT_EQ(log.entries().size(), 1u) << c.file;
        EXPECT_TRUE(log.Contains(c.reason)) << c.file << ": " << log.entries()[0].message;
    }
    const engine::AudioClip* clip = out.LoadClip(good);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
}

}  // namespace
