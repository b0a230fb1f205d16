#pragma once
// What every window of the organizer gets from the main window: the settings
// store, the program and data folders, the desktop layer, the clock, the confirmation
// box and the main tick. Owned by main(); outlives every window.

class SettingsStore;
class ProgramPaths;
class Desktop;
class Clock;
class TForm6;
class MainTick;

struct AppContext
{
    SettingsStore& settings;
    const ProgramPaths& paths;
    Desktop& desktop;
    const Clock& clock;
    TForm6& confirm;
    MainTick& tick;
};
