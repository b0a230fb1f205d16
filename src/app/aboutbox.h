#pragma once
// TForm3: the about box "Записная книжка "Dorvek v2.0.1"": the author, the
// support e-mail, the web site and the update check, each link opening
// through the shell.

#include <QDialog>

struct AppContext;
class QFrame;
class QLabel;

class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(AppContext& ctx, QWidget* owner = nullptr);

    // "О программе...": shows the box modally, centred on its owner, and
    // returns at once; does nothing while it is already showing.
    void showAbout();
    bool isShowing() const { return m_showing; }

    // Colours the theme gives the box: its background and the panel's.
    void setThemeColors(const QColor& background, const QColor& panel);

    // The program's logo as drawn in the box.
    static QPixmap logo(int size);

    // The named controls.
    QFrame* Panel1; // lowered frame holding the rest
    QLabel* Label1; // "Автор программы:"
    QLabel* Label2; // the author's name
    QLabel* Label3; // "e-mail:"
    QLabel* Label4; // the support e-mail: "Письмо автору"
    QLabel* Label5; // "Проверить обновление"
    QLabel* Label6; // the site address: opens the site
    QLabel* Image1; // the logo: closes the box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHot(QLabel* link, bool hot);
    void linkClicked(QLabel* link);

    AppContext& m_ctx;
    bool m_showing = false;
};
