/*
 * Builds the one ordered list of features that the main window drives. The order of the vector is
 * the order of create(), start() and the exit questions. Moving a line therefore changes when that
 * feature is built, started and asked about unsaved changes.
 */
#include "app/featurelist.h"

#include "alarms/alarmfeature.h"
#include "alarms/clockfeature.h"
#include "app/corefeatures.h"
#include "backup/backupfeature.h"
#include "breaks/breaksfeature.h"
#include "calendar/calendarfeature.h"
#include "clipboard/clipboardfeature.h"
#include "notepad/notepadfeature.h"
#include "notes/notesfeature.h"
#include "phonebook/phonebookfeature.h"
#include "quicklaunch/quicklaunchfeature.h"
#include "reminders/remindersfeature.h"
#include "rss/rssfeature.h"
#include "search/searchfeature.h"
#include "settings/settingsfeature.h"
#include "traymenu/traymenufeature.h"

// One line a feature. Tabs are filled by whichever feature names them;
// the order is the order of creation, start and the exit questions.
FeatureList makeFeatures()
{
    // The list owns each feature through unique_ptr, so the features live as long as the returned
    // vector.
    FeatureList list;
    // First in the list, so its create() runs before that of every other feature.
    list.push_back(std::make_unique<ErrorReportFeature>());
    list.push_back(std::make_unique<ClockFeature>());
    list.push_back(std::make_unique<NotepadFeature>());
    list.push_back(std::make_unique<PhoneBookFeature>());
    list.push_back(std::make_unique<NotesFeature>());
    list.push_back(std::make_unique<RemindersFeature>());
    list.push_back(std::make_unique<CalendarFeature>());
    list.push_back(std::make_unique<HelpFeature>());
    list.push_back(std::make_unique<AlarmFeature>());
    list.push_back(std::make_unique<ClipboardFeature>());
    list.push_back(std::make_unique<QuickLaunchFeature>());
    list.push_back(std::make_unique<SettingsFeature>());
    list.push_back(std::make_unique<RssFeature>());
    list.push_back(std::make_unique<BreaksFeature>());
    list.push_back(std::make_unique<SearchFeature>());
    list.push_back(std::make_unique<TrayMenuFeature>());
    // Last in the list, so its create(), its start() and its exit question come after those of
    // every other feature.
    list.push_back(std::make_unique<BackupFeature>());
    return list;
}
