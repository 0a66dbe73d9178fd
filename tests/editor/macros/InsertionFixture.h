#pragma once

// The insertion tests' fixture: a loaded editor in its frame, documents opened as the opening commands
// leave them, and the coloured runs of a document as the user sees them.
#include "editor/macros/InsertionScope.h"
#include "platform/Rtf.h"
#include "support/EditorInFrame.h"

#include <QColor>

#include <ostream>
#include <vector>

inline const QColor kMisc(0, 128, 0);

// The editor in its frame with the document colours the insertion tests check.
struct InsertionFixture : EditorInFrame {
    InsertionFixture()
    {
        load();
        state.colours.MiscellaneousColour = winColour(kMisc);
        state.colours.TextFontName = QStringLiteral("Courier New");
        state.colours.TextFontSize = 11;
        state.colours.TextFontBold = 0;
    }


    // The Composer's "TQS" button as it inserts, with its line end option on.
    void tqsButton()
    {
        InsertionScope insertion(editor.insertion());
        editor.insertion().CheckAtLineBeginning();
        if (state.colours.InsertWithColour == 1) {
            QString keyword = QStringLiteral("USE ");
            editor.insertion().AddSpaceToColouredText(keyword);
            editor.insertion().InsertColouredString(keyword, state.colours.MiscellaneousColour);
            editor.insertion().InsertBlackText(QStringLiteral("TQS"));
        } else {
            editor.insertion().InsertBlackText(QStringLiteral("USE TQS"));
        }
        editor.insertion().InsertCarriageReturn();
    }
};

// The document's runs of one colour, in order, line ends left out.
struct ColouredRun {
    QString text;
    QColor colour;
    bool operator==(const ColouredRun& o) const { return text == o.text && colour == o.colour; }
};
inline std::ostream& operator<<(std::ostream& os, const ColouredRun& r)
{
    return os << '"' << r.text.toStdString() << "\" " << r.colour.name().toStdString();
}
inline std::vector<ColouredRun> colouredRuns(const RichTextBox& b)
{
    const Rtf::Document d = Rtf::read(b.TextRTF());
    std::vector<ColouredRun> out;
    for (const Rtf::Paragraph& p : d.paragraphs) {
        for (const Rtf::Run& r : p.runs) {
            const QColor c = d.formats[r.format].color.isValid() ? d.formats[r.format].color : QColor(Qt::black);
            if (!out.empty() && out.back().colour == c)
                out.back().text += r.text;
            else
                out.push_back({r.text, c});
        }
    }
    return out;
}
