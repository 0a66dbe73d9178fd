/*
 * Turns the setup tabs' choices into insertion plans, which playInsertion can then write.
 * buildSetupStatement makes the text of a field statement and setupStatementPlan splits it for
 * colouring; the fixed and value buttons get their plans directly from their table rows. Each plan
 * holds the statement twice, as plain text and as pieces, and both must read the same.
 */
#include "composer/SetupStatements.h"

#include "composer/ComposerLayout.h"

namespace Composer {

namespace {

const char* arrayName(FieldArray a)
{
    switch (a) {
    case FieldArray::Text1: return "Text1";
    case FieldArray::Text2: return "Text2";
    case FieldArray::RichTextBox1: return "RichTextBox1";
    case FieldArray::RichTextBox2: return "RichTextBox2";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// A statement on its own line with a blank in front where the text runs on.
InsertionPlan linePlan(const QString& text, bool leadingBlank, bool lineEnd)
{
    InsertionPlan plan;
    plan.text = text;
    plan.lineStart = true;
    plan.leadingBlank = leadingBlank;
    plan.lineEnd = lineEnd;
    return plan;
}

} // namespace

QString fieldName(const FieldRef& field)
{
    return indexed(arrayName(field.array), field.index);
}

// An empty field still adds its blank, so "RNG 1" with an empty field and then "a" has two blanks
// before the "a".
QString buildSetupStatement(const QString& head, const QStringList& fields)
{
    QString text = head;
    for (const QString& f : fields)
        text += QLatin1Char(' ') + f;
    return text;
}

InsertionPlan setupStatementPlan(const QString& statement, bool lineEnd)
{
    InsertionPlan plan = linePlan(statement, false, lineEnd);
    // The keyword with its blank, then the rest from the type digit on.
    const qsizetype blank = statement.indexOf(QLatin1Char(' '));
    // "RNG 1 5 a b" splits at 4 into "RNG " and "1 5 a b". Without a blank the whole statement is
    // the keyword and the second piece is empty.
    const qsizetype split = blank < 0 ? statement.size() : blank + 1;
    plan.pieces = {{statement.left(split), Token::Keyword, PieceMethod::Coloured},
                   {statement.mid(split), Token::Operand, PieceMethod::ColouredNoSpace}};
    return plan;
}

InsertionPlan fixedStatementPlan(const FixedStatement& s, bool lineEnd)
{
    InsertionPlan plan = linePlan(QLatin1String(s.text), true, lineEnd);
    plan.pieces = {{QLatin1String(s.first), Token::Keyword, PieceMethod::Coloured}};
    // Rows without a second piece hold nullptr, and their first piece is then the whole text.
    if (s.second)
        plan.pieces.push_back({QLatin1String(s.second), Token::Operand, PieceMethod::Black});
    return plan;
}

InsertionPlan valueStatementPlan(const ValueStatement& s, const QString& value, bool lineEnd)
{
    // The keyword brings its own trailing blank, so "RATE " and "50" give "RATE 50".
    InsertionPlan plan = linePlan(QLatin1String(s.keyword) + value, true, lineEnd);
    plan.pieces = {{QLatin1String(s.keyword), Token::Keyword, PieceMethod::Coloured}};
    if (!value.isEmpty())
        plan.pieces.push_back({value, Token::Operand, PieceMethod::Black});
    return plan;
}

} // namespace Composer
