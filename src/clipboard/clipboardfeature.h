#pragma once
// The clipboard history as a feature of the main window: the window TForm9
// and its monitor, the menu "Буфер обмена" ("Редактировать" Ctrl+B,
// "Очистить буфер"), the offer to switch monitoring on when that menu opens
// while it is off (question tag "buffer"), and the records' way into the
// notes and the notepad.

#include "app/feature.h"

#include <QPointer>
#include <memory>

class ClipboardSession;
class TForm9;

class ClipboardFeature : public Feature
{
public:
    ClipboardFeature();
    ~ClipboardFeature() override;

    QString name() const override { return QStringLiteral("clipboard"); }
    void create(FeatureHost& host) override;
    void started() override;

    TForm9* window() const;

private:
    // The history's list and text take the notepad's font and colours.
    void takeNotepadLook();
    void showHistory();
    void offerMonitoring();
    void switchMonitoringOn();
    void addToNotes(const QString& text);
    void addToNotepad(const QString& text);

    FeatureHost* m_host = nullptr;
    std::unique_ptr<ClipboardSession> m_session;
    QPointer<TForm9> m_window;
    Registrations m_regs;
};
