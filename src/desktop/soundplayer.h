#pragma once
// Playing WAV files. The player lives in a module of its own (soundmodule.cpp)
// that the organizer loads the first time it plays a sound: Qt Multimedia
// pulls in the sound server's client and a dozen codec libraries, and
// loading them at every start cost more than the rest of the start-up's
// libraries together.

#include <QString>

class QObject;

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts `wavPath` (an existing file), once or until stopAll(). False when
    // it cannot be started.
    virtual bool play(const QString& wavPath, bool loop) = 0;
    virtual void stopAll() = 0;
};

// The module's one entry: a new player whose sounds are children of `parent`.
#define DORVEK_SOUND_ENTRY "dorvekSoundPlayerCreate"
using SoundPlayerCreate = SoundPlayer* (*)(QObject* parent);
