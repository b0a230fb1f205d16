#pragma once
// The break reminder and the coffee timer as a feature: their pages in the
// settings window, their minute steps in the main tick (Pausar_Show and
// KofeClick), the notice TForm10 and the tray menu's coffee entry.

#include "app/feature.h"
#include "breaks/breakrules.h"

#include <QPointer>
#include <memory>

class BreakPage;
class CoffeePage;
class TForm10;

class BreaksFeature : public Feature
{
public:
    // The pages "Защита глаз" and "Кофе" of the settings window, after
    // "Быстрый запуск".
    static constexpr int EyesSettingsPage = 8;
    static constexpr int CoffeeSettingsPage = 9;

    BreaksFeature();
    ~BreaksFeature() override;

    QString name() const override { return QStringLiteral("breaks"); }
    void create(FeatureHost& host) override;
    void start() override;

    // Pausar_Show: the break check of one minute change.
    void Pausar_Show();
    // KofeClick: the coffee step of one minute change.
    void KofeClick();
    // The tray entry "Кофе": starts or stops the coffee timer.
    void toggleCoffee();

    const BreakReminder& reminder() const { return m_reminder; }
    const CoffeeTimer& coffee() const { return m_coffee; }
    // TForm10, built on first use.
    TForm10* notice();
    BreakPage* breakPage() const;
    CoffeePage* coffeePage() const;

private:
    void buildBreakPage(QWidget* sheet);
    void buildCoffeePage(QWidget* sheet);
    void boxClicked(bool on, const QString& intervalText);
    void showCaption();
    bool formsReady() const;
    QRect mainFrame() const;

    FeatureHost* m_host = nullptr;
    BreakReminder m_reminder;
    QString m_intervalText = QString::fromLatin1(kDefaultPausarText); // Pausar_Edit_time
    int m_upDown = kPausarMax; // Pausar_UpDown
    CoffeeTimer m_coffee;
    QString m_melody; // KofeMelody
    QString m_minutesText = QString::number(kKofeDefault); // SpinEdit1_kofe's text, applied or not
    QString m_name = QStringLiteral("Кофе"); // Edit2_Kofe's text
    std::unique_ptr<TForm10> m_notice;
    QPointer<BreakPage> m_breakPage;
    QPointer<CoffeePage> m_coffeePage;
    Registrations m_regs;
};
