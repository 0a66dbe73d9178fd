#pragma once

#include <QString>
#include <QValidator>

class QComboBox;
class QLineEdit;

// The rule of a one-line text box: it holds one line, exactly what it shows. A line break (CR LF, CR or LF,
// or a line or paragraph separator) or any other control character that arrives other than by typing (a
// paste, a drop, the middle button's selection, text the program puts there) becomes one blank, so a box
// never hands a hidden second line on to a document or the settings file.
namespace OneLineText {

// `text` with every line break and other control character made one blank; CR LF counts as one.
QString oneLine(const QString& text);

// The rule as a validator: every change of a line edit's text passes through it.
class Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Puts the rule on a box, or on the field of a combo box already made editable.
void keep(QLineEdit* box);
void keep(QComboBox* box);

// A box that takes a text of any length: a line edit otherwise cuts what it is given at 32,767 characters
// without a word.
void takeAnyLength(QLineEdit* box);

} // namespace OneLineText
