/*
 * Drives one OpenAL device and its context. Sources and buffers pass through as bare OpenAL names
 * and no list of them is kept, so whoever creates one also deletes it. Samples go into a buffer,
 * Play attaches the buffer to a source and Stop detaches it. The source, buffer and listener calls
 * act on the current context, which Open sets and the destructor clears.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "engine/audio/WavFile.h"

namespace engine {

namespace {

// Opens the default device. Sound libraries print their own complaints on standard error
// when a machine has no sound card; the game says it once in its log instead.
ALCdevice* OpenQuietly() {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Without a saved copy standard error could not be restored, so unless both calls succeeded
    // the device opens with its messages showing.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && null >= 0) {
        // Flushes while descriptor 2 still leads to /dev/null; text buffered during the open would
        // otherwise appear after the restore.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    return device;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAlDevice::Open() {
    ALCdevice* device = OpenQuietly();
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        // A device cannot be closed while it has a context, so the context goes first.
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::string OpenAlDevice::name() const {
    const ALCchar* name = alcGetString(static_cast<ALCdevice*>(device_), ALC_DEVICE_SPECIFIER);
    return name ? name : "an unnamed device";
}

// With these values the gain at distance d is 1 / (1 + (d - 1)), d being held between 1 and 500:
// 0.5 at 2, 0.1 at 10, and 0.002 from 500 on.
unsigned OpenAlDevice::CreateSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, 500.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    return source;
}

void OpenAlDevice::DeleteSource(unsigned source) {
    ALuint s = source;
    alDeleteSources(1, &s);
}

unsigned OpenAlDevice::CreateBuffer(const WavFile& wav) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wav.samples.data(),
                 static_cast<ALsizei>(wav.samples.size() * sizeof(std::int16_t)), wav.rate);
    return buffer;
}

void OpenAlDevice::DeleteBuffer(unsigned buffer) {
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
}

void OpenAlDevice::Stop(unsigned source) {
    alSourceStop(source);
    // OpenAL refuses to change the buffer of a playing or paused source, and to delete a buffer
    // still attached to one, so the stop comes first and the detach follows.
    alSourcei(source, AL_BUFFER, 0);
}

void OpenAlDevice::Play(unsigned source, unsigned buffer, const SourceSettings& settings) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Settings go in before the start, so that the first samples already have their gain and
    // place.
    Apply(source, settings);
    alSourcePlay(source);
}

void OpenAlDevice::Apply(unsigned source, const SourceSettings& s) {
    alSourcef(source, AL_GAIN, s.gain);
    alSourcef(source, AL_PITCH, s.pitch);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, s.relative ? AL_TRUE : AL_FALSE);
    alSourcefv(source, AL_POSITION, s.position);
}

void OpenAlDevice::SetPosition(unsigned source, const float position[3]) { alSourcefv(source, AL_POSITION, position); }

void OpenAlDevice::Pause(unsigned source) { alSourcePause(source); }

// Continues a paused source; on a playing or stopped one alSourcePlay starts again from the
// beginning.
void OpenAlDevice::Resume(unsigned source) { alSourcePlay(source); }

int OpenAlDevice::State(unsigned source) const {
    // This value stands if the query fails, so a bad source reads as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

bool OpenAlDevice::Playing(unsigned source) const { return State(source) == AL_PLAYING; }

bool OpenAlDevice::Stopped(unsigned source) const { return State(source) == AL_STOPPED; }

void OpenAlDevice::SetListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

void OpenAlDevice::PlaceListener(const float position[3], const float orientation[6]) {
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
