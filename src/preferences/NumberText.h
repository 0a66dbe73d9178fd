#pragma once

#include <QString>

// The number a text box holds, read from the start of its text: blanks, tabs and line feeds anywhere are
// ignored; then an optional sign, digits with at most one point and an optional exponent (E or D, an
// optional sign, digits), or &H and hexadecimal digits, or &O and octal digits. Reading stops where the
// number cannot go on; a text without a number gives 0.
class NumberText {
public:
    explicit NumberText(const QString& text);

    double value() const { return m_value; }
    // The next whole number at or below the value.
    double wholePart() const;
    // The nearest whole number, a half going to the even neighbour.
    double nearest() const;
    // Whether a whole number fits a signed 16-bit setting.
    static bool fits16(double whole) { return whole >= -32768 && whole <= 32767; }

private:
    double m_value = 0;
};
