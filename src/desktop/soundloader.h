#pragma once
// Loading the sound module (soundplayer.h) on first use. The module is
// carried inside the program as the resource ":/modules/dorveksound.so", so
// that the program stays one file wherever it is copied; it is handed to the
// dynamic loader through an anonymous in-memory file.

#include "desktop/soundplayer.h"

#include <memory>

class QObject;

// A player whose sounds are children of `parent`, or null with the reason in
// `error` when the module is missing or cannot be loaded.
std::unique_ptr<SoundPlayer> loadSoundPlayer(QObject* parent, QString* error);
