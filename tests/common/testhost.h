#pragma once
// A stand-in for the main window that a feature plugs into: six tab pages,
// the command table of the main menu (each command a QAction that the test
// can trigger), on an AppSession's context. For testing one feature without
// the main window; test each feature once inside the real main window too.

#include "app/commandtable.h"
#include "app/feature.h"
#include "common/appsession.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHash>
#include <QLabel>
#include <QWidget>
#include <memory>

struct TestHost : AppSession, FeatureHost
{
    explicit TestHost(const QString& programDir = QString())
        : AppSession(programDir)
    {
        caps.files.setClock(&ctx.clock);
        caps.files.setTell([this](const QString& text) { ctx.confirm.showMessage(text, TForm6::Picture::Warning); });
        window.resize(610, 340);
        for (int i = 0; i < 6; ++i) {
            sheets[i] = new QWidget(&window);
            sheets[i]->resize(407, 293);
        }
        for (int i = 0; i < 5; ++i) {
            auto* l = new QLabel(&window);
            l->setObjectName(QStringLiteral("Image%1").arg(i + 1));
            l->setGeometry(24 + 32 * i, 168, i == 2 ? 25 : 33, 49);
            digits << l;
        }
        for (const MenuRow& row : mainMenuRows()) {
            if (!*row.name)
                continue;
            const QString name = QString::fromLatin1(row.name);
            auto* a = new QAction(QString::fromUtf8(row.text), &window);
            a->setObjectName(name);
            a->setEnabled(false);
            QObject::connect(a, &QAction::triggered, &window, [this, name] { commands.run(name); });
            actions.insert(name, a);
        }
        QObject::connect(&commands, &CommandTable::boundChanged, &window,
            [this](const QString& name, bool bound) { actions.value(name)->setEnabled(bound); });
    }
    ~TestHost() override { features.clear(); }

    // Creates the feature on this host and keeps it.
    template <typename F> F* add(std::unique_ptr<F> f)
    {
        F* raw = f.get();
        features.push_back(std::move(f));
        raw->create(*this);
        return raw;
    }

    AppContext& context() override { return ctx; }
    QWidget* mainWindow() override { return &window; }
    Capabilities& capabilities() override { return caps; }
    QWidget* tabSheet(int index) override { return index >= 0 && index < 6 ? sheets[index] : nullptr; }
    QList<QLabel*> clockDigits() override { return digits; }
    void showTab(int index) override { shownTab = index; }
    QCalendarWidget* mainCalendar() override { return calendar; }
    QAction* command(const QString& name) override { return actions.value(name); }
    Registration bindCommand(const QString& name, std::function<void()> handler) override
    {
        return commands.bind(name, std::move(handler));
    }

    Capabilities caps;
    LiveOptions& appOptions = caps.options;
    QWidget window;
    QWidget* sheets[6] {};
    QCalendarWidget* calendar = new QCalendarWidget(&window);
    QList<QLabel*> digits; // the digit clock's places
    CommandTable commands;
    QHash<QString, QAction*> actions;
    int shownTab = -1;
    std::vector<std::unique_ptr<Feature>> features;
};
