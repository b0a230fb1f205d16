#pragma once
// A small read-only number field with up and down arrows that wrap around at
// the ends of their range (the editor's day, month, hour and minute).

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDownField : public QWidget
{
    Q_OBJECT
public:
    // field: the read-only text the arrows write to; padded: two digits.
    UpDownField(QLineEdit* field, int minimum, int maximum, bool padded, QWidget* parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int value);
    void stepBy(int steps);

signals:
    void changed(int value);

protected:
    void changeEvent(QEvent* e) override;

private:
    QLineEdit* m_field;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min;
    int m_max;
    bool m_padded;
    int m_position;
};
