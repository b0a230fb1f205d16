/*
 * Holds the main menu as a fixed table of rows and maps each row's name to at most one handler.
 * The constructor collects the non-empty names as the known commands. bind accepts only those, one
 * binding per name at a time, records every refusal in m_errors, and returns a Registration whose
 * callback removes that binding. run calls a bound handler through ErrorGuard. boundChanged is
 * emitted on each successful bind and unbind, so listeners can enable or disable the command's
 * menu item.
 */
#include "app/commandtable.h"

#include "app/errorguard.h"

#include <QSet>

namespace {

// Items whose feature is missing stay disabled until a feature binds them.
const std::vector<MenuRow> kMenu = {
    { "&Программа|Быстрый запуск", "Редактировать", "", "QuickEdit" },
    { "&Программа|Быстрый запуск", "", "", "" },
    { "&Программа|Быстрый запуск", "1", "", "N111" },
    { "&Программа|Быстрый запуск", "2", "", "N112" },
    { "&Программа|Быстрый запуск", "3", "", "N113" },
    { "&Программа|Быстрый запуск", "4", "", "N114" },
    { "&Программа|Быстрый запуск", "5", "", "N115" },
    { "&Программа|Быстрый запуск", "6", "", "N116" },
    { "&Программа|Быстрый запуск", "7", "", "N117" },
    { "&Программа|Быстрый запуск", "8", "", "N118" },
    { "&Программа|Быстрый запуск", "9", "", "N119" },
    { "&Программа|Быстрый запуск", "10", "", "N1110" },
    { "&Программа|Быстрый запуск", "11", "", "N1111" },
    { "&Программа|Быстрый запуск", "12", "", "N1112" },
    { "&Программа|Быстрый запуск", "13", "", "N1113" },
    { "&Программа|Быстрый запуск", "14", "", "N1114" },
    { "&Программа|Быстрый запуск", "15", "", "N1115" },
    { "&Программа|Буфер обмена", "Редактировать", "Ctrl+B", "N49" },
    { "&Программа|Буфер обмена", "", "", "" },
    { "&Программа|Буфер обмена", "Очистить буфер", "", "N51" },
    { "&Программа|RSS - новости", "Показать/Убрать", "Ctrl+F12", "RssShow" },
    { "&Программа|RSS - новости", "", "", "" },
    { "&Программа|RSS - новости", "Импортировать OPML...", "", "RssImportOpml" },
    { "&Программа|RSS - новости", "Сохранить как OPML...", "", "RssAsOpml" },
    { "&Программа", "", "", "" },
    { "&Программа", "Найти везде", "Ctrl+Shift+F", "SearchAll" },
    { "&Программа", "", "", "" },
    { "&Программа", "Во весь экран", "F11", "FullScreen" },
    { "&Программа", "Настройки", "F12", "Settings" },
    { "&Программа", "Восстановить из резервной копии…", "", "RestoreBackup" },
    { "&Программа", "", "", "" },
    { "&Программа", " Выход", "Ctrl+Q", "Exit" },
    { "&Блокнот", "Открыть страницу", "Ctrl+O", "OpenPage" },
    { "&Блокнот", "Создать страницу", "Ctrl+R", "NewPage" },
    { "&Блокнот", "Сохранить страницу", "Ctrl+S", "SavePage" },
    { "&Блокнот", "", "", "" },
    { "&Блокнот", "Вставить дату\\время", "Ctrl+D", "InsertDateTime" },
    { "&Блокнот", "", "", "" },
    { "&Блокнот", "Создать листочек", "Ctrl+Alt+B", "N61" },
    { "&Блокнот", "Добавить текст из файла", "", "AddTextFromFile" },
    { "&Блокнот|Сохранить открытую страницу как...", "Текстовый документ", "", "PageAsText" },
    { "&Блокнот|Сохранить открытую страницу как...", "HTML документ", "", "PageAsHtml" },
    { "&Блокнот|Сохранить всё как...", "HTML документ", "", "AllAsHtml" },
    { "&Блокнот|Сохранить всё как...", "HTML+JavaScript  документ", "", "AllAsHtmlScript" },
    { "&Тел. Книга", "Найти", "Ctrl+F", "ContactFind" },
    { "&Тел. Книга", "Искать", "F3", "ContactSearch" },
    { "&Тел. Книга", "", "", "" },
    { "&Тел. Книга|Сохранить как...", " HTML документ", "", "ContactsAsHtml" },
    { "&Тел. Книга|Сохранить как...", " vCard (*.vcf)", "", "ContactsAsVCard" },
    { "&Тел. Книга|Дополнительно", "Импортировать контакты Opera", "", "ContactsImport" },
    { "&Тел. Книга|Дополнительно", "Импортировать контакты vCard (*.vcf)", "", "ContactsImportVCard" },
    { "Бу&дильник|Выключить", "Звук", "F7", "AlarmSoundOff" },
    { "Бу&дильник|Выключить", "", "", "" },
    { "Бу&дильник|Выключить", "Будильник1", "Ctrl+F1", "Alarm1Off" },
    { "Бу&дильник|Выключить", "Будильник2", "Ctrl+F2", "Alarm2Off" },
    { "&Календарь|Сохранить как", "HTML  документ", "", "CalendarAsHtml" },
    { "&Календарь|Сохранить как", "По шаблону", "", "CalendarByTemplate" },
    { "&Календарь|Сохранить как", "iCalendar (*.ics)", "", "CalendarAsICal" },
    { "&Календарь|Напоминания", "Сохранить как iCalendar (*.ics)", "", "RemindersAsICal" },
    { "&Календарь|Напоминания", "Импортировать iCalendar (*.ics)", "", "RemindersImportICal" },
    { "&Календарь", "", "", "" },
    { "&Календарь", "Создать листочек", "Ctrl+Alt+K", "N63" },
    { "По&мощь", "Справка в интернете", "F1", "HelpOnline" },
    { "По&мощь", "О программе...", "", "About" },
    { "По&мощь|Поддержать программу", "WebMoney", "", "PaymentPage" },
    { "По&мощь|Поддержать программу", "", "", "" },
    { "По&мощь|Поддержать программу", "", "", "Account1" },
    { "По&мощь|Поддержать программу", "", "", "Account2" },
    { "По&мощь|Поддержать программу", "", "", "Account3" },
    { "По&мощь|Поддержать программу", "", "", "Account4" },
    { "По&мощь", "", "", "" },
    { "По&мощь", "Проверить обновление", "", "CheckUpdate" },
    { "По&мощь", "Новости программы", "", "ProgramNews" },
    { "По&мощь", "", "", "" },
    { "По&мощь", "Письмо автору", "", "MailAuthor" },
};

} // namespace

// The table is a namespace-level constant, so the returned reference stays valid for the whole run
// of the program.
const std::vector<MenuRow>& mainMenuRows()
{
    return kMenu;
}

CommandTable::CommandTable(QObject* parent)
    : QObject(parent)
{
    // Rows named Account1 to Account4 have an empty text but a name, so they still count as
    // commands; only rows with an empty name (the separators) are skipped.
    for (const MenuRow& row : kMenu) {
        // Tests the first character, so "" is a separator. A name that appears in two rows goes
        // into the set once.
        if (*row.name)
            m_known.insert(QString::fromLatin1(row.name));
    }
}

Registration CommandTable::bind(const QString& name, std::function<void()> handler)
{
    // An unknown name gets a default Registration and no handler, and no signal is emitted.
    if (!m_known.contains(name)) {
        m_errors << QStringLiteral("command \"%1\" is not in the menu").arg(name);
        return {};
    }
    // The binding already in place is kept; only the second request is refused.
    if (m_handlers.contains(name)) {
        m_errors << QStringLiteral("command \"%1\" bound twice").arg(name);
        return {};
    }
    // Each binding gets its own id. The release callback removes the entry only while it still
    // holds this id, so a released name that was bound again is left to its new owner.
    const quint64 id = m_nextId++;
    m_handlers.insert(name, Handler { id, std::move(handler) });
    emit boundChanged(name, true);
    // The callback reaches m_handlers through this, so the handle must be released while the table
    // still exists.
    return Registration([this, name, id] {
        const auto it = m_handlers.constFind(name);
        if (it == m_handlers.constEnd() || it->id != id)
            return;
        m_handlers.remove(name);
        emit boundChanged(name, false);
    });
}

// Returns true for any bound name, even when the stored function is empty and nothing is called.
bool CommandTable::run(const QString& name) const
{
    const auto it = m_handlers.constFind(name);
    if (it == m_handlers.constEnd())
        return false;
    const std::function<void()> fn = it->fn; // the handler may unbind itself
    if (fn)
        ErrorGuard::run(fn);
    return true;
}
