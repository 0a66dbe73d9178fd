#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

struct ColourScheme;

// The colour of uncoloured text a tool puts in: always black.
inline constexpr qint32 PlainTextColour = 0;

// The token classes of coloured inserts; each takes its colour from the colour scheme.
enum class Token { Button, Keyword, Slash, DelayRepeat, Remark, Operand };
qint32 tokenColour(const ColourScheme& colours, Token token);

// How a coloured piece goes in: in its colour, in its colour on the macro file too, or as black text
// after the blank rule.
enum class PieceMethod { Coloured, ColouredNoSpace, Black };

struct InsertionPiece {
    QString text;
    Token token = Token::Operand;
    PieceMethod method = PieceMethod::Coloured;
};

// One statement as a tool hands it to a document.
struct InsertionPlan {
    QString text;                        // the whole statement, inserted in black when colour is off
    bool lineStart = false;              // it must begin a line
    std::vector<InsertionPiece> pieces;  // with colour, in text order
    bool leadingBlank = false;           // a blank before the first piece where the text runs on
    bool lineEnd = false;                // a line end after it
};
