#pragma once
// Every file the programs read or write is Windows-1251 text, which Qt
// decodes through its ICU library. Without that codec no file could be read
// or written correctly, so each program checks it once at start, after its
// application object exists, and ends instead of mangling data.

// True when the codec is there. Otherwise shows why the program cannot run
// (a message box, and the same text on stderr) and returns false at once;
// main() then runs the event loop, which the box's closing quits, and ends
// with a non-zero exit code.
bool checkCodecAtStart(const char* codecName = "windows-1251");
