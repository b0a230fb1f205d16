#pragma once
// TForm4: the progress window "ProgressBar" of long writes (notepad save,
// HTML exports): a borderless white window holding one bar.

#include "core/progress.h"

#include <QWidget>

class QMenu;
class QProgressBar;

class TForm4 : public QWidget, public ProgressSink
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner = nullptr);

    // ProgressSink, driven from the window's thread (a job on a worker
    // thread reaches it through runInBackground()); it never runs the event
    // loop itself.
    void setRange(qint64 minimum, qint64 maximum) override;
    void setPosition(qint64 position) override;
    void showProgress() override;
    void hideProgress() override;

    int percent() const;

    QProgressBar* Gauge1; // the bar, percentage done
    QMenu* M; // popup: "Убрать" hides the window

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void refresh();

    qint64 m_min = 0;
    qint64 m_max = 100;
    qint64 m_pos = 0;
};
