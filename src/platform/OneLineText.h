#pragma once

#include <QString>
#include <QValidator>

#include <functional>

class QComboBox;
class QLineEdit;

// The rule of a one-line text box: it holds one line, exactly what it shows. A line break (CR LF, CR or LF,
// or a line or paragraph separator) or any other control character that arrives other than by typing (a
// paste, a drop, the middle button's selection, text the program puts there) becomes one blank, so a box
// never hands a hidden second line on to a document or the settings file.
namespace OneLineText {

// `text` with every line break and other control character made one blank; CR LF counts as one.
QString oneLine(const QString& text);

// The rule as a validator: every change of a line edit's text passes through it. A text it has to change
// is written again whole, which costs the box its undo steps: that is left to text the program writes.
class Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A box's own rule for what the user puts into it, on top of the one line; it keeps the text's length.
using Rule = std::function<QString(const QString&)>;

// Puts the rule on a box, or on the field of a combo box already made editable. What the user pastes (Ctrl+V,
// Shift+Insert, the context menu, the middle button's selection) or drops is made one line on its way in,
// so the box keeps its undo steps: Ctrl+Z takes the paste back alone, then what was typed before it. Text
// the program writes passes the validator. `rule`, when given, applies to what the user types as well.
void keep(QLineEdit* box, Rule rule = {});
void keep(QComboBox* box);

// A box that takes a text of any length: a line edit otherwise cuts what it is given at 32,767 characters
// without a word.
void takeAnyLength(QLineEdit* box);

} // namespace OneLineText
