#pragma once

#include "composer/FindButton.h"

#include <QString>
#include <QStringList>
#include <array>

namespace Composer {

// The field arrays of the setup tabs: number boxes (Text1, Text2) and one-line character fields
// (RichTextBox1, RichTextBox2).
enum class FieldArray { Text1, Text2, RichTextBox1, RichTextBox2 };

// One field of a statement: its control and its caption on the tab.
struct FieldRef {
    FieldArray array;
    int index;
    const char* caption;
};

inline constexpr int kMaxStatementFields = 8;

// One statement of the setup tabs: where it sits, its Insert button, its keyword and type digit (the
// axis statements take the word of the axis toggle on, keyword nullptr), and its fields in the order
// they enter the statement.
struct StatementDef {
    int outerTab;           // of SSTab1
    int innerTab;           // of the page's inner strip
    const char* innerCaption;
    const char* button;     // the Insert button's control name
    const char* keyword;    // nullptr: the axis word
    char type;              // the type digit after the keyword
    int fieldCount;
    std::array<FieldRef, kMaxStatementFields> fields;
};

// clang-format off
inline constexpr StatementDef kSetupStatements[] = {
    {1, 0, "Type 1", "Command3", "RNG", '1', 3, {{
        {FieldArray::Text1, 0, "Number of steps"},
        {FieldArray::RichTextBox1, 0, "Step up character"},
        {FieldArray::RichTextBox1, 1, "Step down character"}}}},
    {1, 1, "Type 2", "Command4", "RNG", '2', 4, {{
        {FieldArray::Text2, 0, "Number of steps"},
        {FieldArray::RichTextBox2, 0, "Full up character"},
        {FieldArray::RichTextBox2, 1, "In between characters"},
        {FieldArray::RichTextBox2, 2, "Full down character"}}}},
    {2, 0, "Type 1", "Command8(0)", "ANT", '1', 4, {{
        {FieldArray::Text1, 1, "Number of steps"},
        {FieldArray::RichTextBox1, 2, "Step up character"},
        {FieldArray::RichTextBox2, 6, "Step down character"},
        {FieldArray::RichTextBox1, 3, "Centre character"}}}},
    {2, 1, "Type 2", "InsertANT", "ANT", '2', 6, {{
        {FieldArray::Text2, 1, "Number of steps"},
        {FieldArray::RichTextBox2, 3, "Full up character"},
        {FieldArray::RichTextBox2, 5, "Full up to centre"},
        {FieldArray::RichTextBox2, 7, "Centre character"},
        {FieldArray::RichTextBox2, 4, "Centre to full down"},
        {FieldArray::RichTextBox2, 8, "Full down character"}}}},
    {3, 0, "Type 1", "Command12(0)", "THR", '1', 8, {{
        {FieldArray::Text2, 3, "Throttle steps"},
        {FieldArray::Text2, 4, "Afterburner steps"},
        {FieldArray::RichTextBox1, 6, "Throttle up"},
        {FieldArray::RichTextBox1, 7, "Throttle down"},
        {FieldArray::RichTextBox1, 8, "AB Entry"},
        {FieldArray::RichTextBox1, 9, "AB Exit"},
        {FieldArray::RichTextBox1, 10, "AB up"},
        {FieldArray::RichTextBox1, 11, "AB down"}}}},
    {3, 1, "Type 2", "Command12(1)", "THR", '2', 4, {{
        {FieldArray::Text2, 11, "Throttle steps"},
        {FieldArray::Text2, 12, "Afterburner steps"},
        {FieldArray::RichTextBox1, 12, "Throttle characters"},
        {FieldArray::RichTextBox1, 13, "Afterburner characters"}}}},
    {4, 0, "Type 1", "Command8(1)", nullptr, '1', 4, {{
        {FieldArray::Text1, 2, "Number of steps"},
        {FieldArray::RichTextBox1, 4, "Step up character"},
        {FieldArray::RichTextBox2, 9, "Step down character"},
        {FieldArray::RichTextBox1, 5, "Centre character"}}}},
    {4, 1, "Type 2", "Command8(2)", nullptr, '2', 6, {{
        {FieldArray::Text2, 2, "Number of steps"},
        {FieldArray::RichTextBox2, 10, "Full up character"},
        {FieldArray::RichTextBox2, 11, "Full up to centre"},
        {FieldArray::RichTextBox2, 12, "Centre character"},
        {FieldArray::RichTextBox2, 13, "Centre to full down"},
        {FieldArray::RichTextBox2, 14, "Full down character"}}}},
    {4, 2, "Type 3", "Command8(3)", nullptr, '3', 3, {{
        {FieldArray::RichTextBox2, 15, "Left character"},
        {FieldArray::RichTextBox2, 16, "Centre character"},
        {FieldArray::RichTextBox2, 17, "Right character"}}}},
};
// clang-format on

// The control name of a field: "Text1(0)", "RichTextBox2(15)".
QString fieldName(const FieldRef& field);

// The statement: the head, then one blank and each field's text as typed, empty ones included.
QString buildSetupStatement(const QString& head, const QStringList& fields);

// How a setup statement goes in: on a line of its own, plain, or with colour its keyword and blank
// in the keyword colour and the rest as operands; a line end when `lineEnd`.
InsertionPlan setupStatementPlan(const QString& statement, bool lineEnd);

// The buttons that insert a fixed text: with colour, the first piece in the keyword colour and the
// second, where there is one, as an operand by the plain insert.
struct FixedStatement {
    const char* caption;
    const char* text;
    const char* first;
    const char* second; // nullptr: none
};

// Command1(0..8): the Use frame (0 to 4, 7, 8) and the throttle's miscellaneous tab (5, 6).
// clang-format off
inline constexpr FixedStatement kUseButtons[] = {
    {"TQS", "USE TQS", "USE ", "TQS"},
    {"WCS", "USE WCS", "USE ", "WCS"},
    {"No Mouse", "USE NOMOUSE", "USE ", "NOMOUSE"},
    {"No Throttle", "USE NOTHR", "USE ", "NOTHR"},
    {"Frame clock", "USE FCLK", "USE ", "FCLK"},
    {"@digitalthrottle", "@digitalthrottle ", "@digitalthrottle ", nullptr},
    {"BTN MT", "BTN MT ", "BTN MT ", nullptr},
    {"RCS", "USE RCS", "USE ", "RCS"},
    {"No Rudders", "USE NORDDR", "USE ", "NORDDR"},
};
// clang-format on

// Command15(0) "No Throttle" and Command15(1) "No Rudders" press these Command1 buttons.
inline constexpr int kCommand15Presses[] = {3, 8};

// Command2(0..2): a keyword and the text of its box.
struct ValueStatement {
    const char* caption;
    int box; // Text1(box)
    const char* keyword;
};
inline constexpr ValueStatement kValueStatements[] = {
    {"Rate", 3, "RATE "},
    {"MDEF", 4, "MDEF "},
    {"NULLCHR", 5, "NULLCHR "},
};

// A fixed button's statement, and a keyword with a box's text (no operand piece when it is empty);
// both begin a line, take a blank in front where the text runs on, and end it when `lineEnd`.
InsertionPlan fixedStatementPlan(const FixedStatement& s, bool lineEnd);
InsertionPlan valueStatementPlan(const ValueStatement& s, const QString& value, bool lineEnd);

} // namespace Composer
