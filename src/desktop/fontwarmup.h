#pragma once
// Reading the desktop's font configuration early, on a thread of its own.
// The first window with text needs the fonts, and reading them (about 10 ms)
// can overlap the program's connection to the display. Call
// startFontWarmUp() first thing in main(), before the application object
// exists, and finishFontWarmUp() before the first widget is made: fontconfig
// does not wait for a reading in progress but starts a second one of its
// own, which on a busy machine doubled the cost instead of hiding it.
void startFontWarmUp();
void finishFontWarmUp();
