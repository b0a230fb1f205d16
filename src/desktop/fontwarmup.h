#pragma once
// Reading the desktop's font configuration early, on a thread of its own.
// The first window with text needs the fonts, and reading them (about 10 ms)
// can overlap the program's connection to the display. Call first thing in
// main(), before the application object exists.
void startFontWarmUp();
