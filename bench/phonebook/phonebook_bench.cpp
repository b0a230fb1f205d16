// The phone book's and the notes' stores at 10,000 records.
//
// Prints, as medians of several runs:
//   contacts load   reading "telefon.sav" of 10,000 contacts (unsorted, with
//                   Cyrillic and Latin names) and sorting it
//   contact insert  one contact added to the 10,000 at its sorted place
//   contacts save   writing the 10,000 contacts
//   search name     one search by name over the 10,000 names, case folded
//   search phone    one search by phone over the 10,000 contact lines
//   notes load      reading "zametki.sav" of 10,000 notes
//   notes save      writing the 10,000 notes
// and checks the target: one search under 5 ms. Exit status 1 when missed.
#include "core/textfile.h"
#include "notes/notestore.h"
#include "phonebook/contactsearch.h"
#include "phonebook/contactstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRecords = 10000;
constexpr int kRuns = 9;

double medianMs(const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

QStringList makeContacts()
{
    static const QStringList first { "Иван", "Пётр", "Анна", "ёлка", "Жанна", "Юрий", "Bob", "alice", "Яна", "Эдуард" };
    QRandomGenerator rng(11);
    QStringList lines;
    for (int i = 0; i < kRecords; ++i) {
        const QString name
            = first.at(rng.bounded(first.size())) + QStringLiteral(" Фамилия") + QString::number(rng.bounded(100000));
        lines << name + QStringLiteral("%&+7 ") + QString::number(rng.bounded(1000000000))
                + QStringLiteral("&%mailto:user") + QString::number(i) + QStringLiteral("@example.ru%&")
                + QString::number(i % 16);
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTemporaryDir dir;
    const QString contactsPath = dir.filePath("telefon.sav");
    const QString notesPath = dir.filePath("zametki.sav");
    writeTextLines(contactsPath, makeContacts());
    NoteStore notes;
    const QDateTime when(QDate(2005, 3, 5), QTime(9, 5, 7));
    for (int i = 0; i < kRecords; ++i)
        notes.add(QStringLiteral("Заметка номер ") + QString::number(i) + QStringLiteral(" о чём-то важном"), when);
    writeTextLines(notesPath, notes.lines());

    ContactStore store;
    const double load = medianMs([&] { store.load(contactsPath); });
    const double insert = medianMs([&] {
        ContactStore copy = store;
        copy.insert(QStringLiteral("Новый контакт%&1&%%&0"));
    });
    const double copyOnly = medianMs([&] { ContactStore copy = store; });
    const double save = medianMs([&] { store.save(contactsPath); });
    // The worst query: one that matches nothing to the end (no early stop).
    const QString nameQuery = QStringLiteral("ЯНА ФАМИЛИЯ99");
    const QString phoneQuery = QStringLiteral("+7 99999");
    qsizetype found = 0;
    const double searchName = medianMs([&] { found += searchByName(store.names(), nameQuery, false); });
    const double searchPhone = medianMs([&] { found += searchByPhone(store.lines(), phoneQuery); });
    NoteStore loaded;
    const double notesLoad = medianMs([&] { loaded.load(notesPath); });
    const double notesSave = medianMs([&] { loaded.save(notesPath); });

    std::printf("contacts load   %8.2f ms  (%lld contacts)\n", load, static_cast<long long>(store.size()));
    std::printf("contact insert  %8.2f ms\n", std::max(0.0, insert - copyOnly));
    std::printf("contacts save   %8.2f ms\n", save);
    std::printf("search name     %8.3f ms\n", searchName);
    std::printf("search phone    %8.3f ms\n", searchPhone);
    std::printf("notes load      %8.2f ms  (%lld notes)\n", notesLoad, static_cast<long long>(loaded.size()));
    std::printf("notes save      %8.2f ms\n", notesSave);
    const bool ok = searchName < 5.0 && searchPhone < 5.0 && found != 0;
    std::printf("target: one search under 5 ms: %s\n", ok ? "met" : "MISSED");
    return ok ? 0 : 1;
}
