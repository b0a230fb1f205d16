#pragma once
// One-line fields whose text reaches a store. What the user inserts (types,
// pastes, drops) is cleaned before it lands: a line break, which would split
// the record in the file, becomes a blank, and characters the field refuses
// are dropped. The length limit holds for typing only: a text the program
// sets (a stored one) is shown whole and comes back unchanged, however long;
// the user may change or shorten it, but an insertion is cut so that the
// text grows no longer than the limit (or than it already was).

#include <QString>
#include <QValidator>

class QLineEdit;

class LineFieldValidator : public QValidator
{
    Q_OBJECT
public:
    // typingLimit 0: no limit. refused: characters never inserted.
    LineFieldValidator(QLineEdit* field, int typingLimit, const QString& refused = QString());

    State validate(QString& input, int& pos) const override;

    // The text with every line break (CR LF, CR, LF, Unicode line and
    // paragraph separators) replaced by one blank.
    static QString withoutBreaks(const QString& text);

private:
    QLineEdit* m_field;
    int m_limit;
    QString m_refused;
    mutable QString m_text; // what the field held before the edit
};

// Makes field a one-line field of a store: typingLimit as its length limit
// (0: none), refused characters it never takes.
void makeLineField(QLineEdit* field, int typingLimit = 0, const QString& refused = QString());
