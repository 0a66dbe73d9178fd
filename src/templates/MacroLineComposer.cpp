#include "templates/MacroLineComposer.h"

#include "document/DocumentSet.h"
#include "document/InsertionPlan.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/InsertionScope.h"
#include "editor/window/Editor.h"
#include "platform/OneLineText.h"
#include "platform/RichTextBox.h"
#include "platform/TextBox.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"
#include "shell/Mum.h"
#include "templates/MacroLine.h"
#include "templates/PictureButton.h"
#include "templates/StandardHeadings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

MacroLineComposer::MacroLineComposer(Editor& editor, Options options, QWidget* parent)
    : QObject(parent), m_editor(editor), m_options(options)
{
    List1 = new QListWidget(parent);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setToolTip(QStringLiteral("Double click to insert macro heading"));
    AddHeadingsToList(List1);
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { insertHeadingBlock(item->text()); });

    macroPanel = new QWidget(parent);
    auto* grid = new QGridLayout(macroPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    const char* captions[2] = {"Name of macro", "Keys it generates"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new TextBox(macroPanel);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        // The name's blanks become "_" as they come in, so that the box keeps its undo steps; the change
        // handler still applies the rule to what the program writes.
        if (i == 0)
            OneLineText::keep(box, [](const QString& text) { return MacroLine::nameRule(text, 0).text; });
        else
            OneLineText::keep(box);
        // The keys box takes Kestro's statement whole, however long it grows.
        if (i == 1)
            OneLineText::takeAnyLength(box);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &MacroLineComposer::Text1_Change);
        Text1[size_t(i)] = box;
        BoxLabel[size_t(i)] = new QLabel(QLatin1String(captions[i]), macroPanel);
        BoxLabel[size_t(i)]->setBuddy(box);
        grid->addWidget(BoxLabel[size_t(i)], 0, i);
        grid->addWidget(box, 1, i);
    }
    Label38 = new QLabel(QStringLiteral("Macro will appear here"), macroPanel);
    Label38->setObjectName(QStringLiteral("Label1(38)"));
    Label38->setFrameShape(QFrame::Panel);
    Label38->setFrameShadow(QFrame::Sunken);
    Label38->setTextFormat(Qt::PlainText);
    Label38->setMinimumHeight(Label38->fontMetrics().height() + 6);
    grid->addWidget(Label38, 2, 0, 1, 2);

    ClearText = new QPushButton(QStringLiteral("Clear text"), macroPanel);
    ClearText->setObjectName(QStringLiteral("Command1(5)"));
    Kestro = pictureButton(macroPanel, QStringLiteral("Command1(6)"), "Show me Kestro again - I need his advice !",
                           "input-keyboard", QStyle::SP_ComputerIcon);
    Insert = new QPushButton(QStringLiteral("Insert into macro file"), macroPanel);
    Insert->setObjectName(QStringLiteral("Command1(4)"));
    for (QPushButton* b : {ClearText, Insert})
        b->setAutoDefault(false);
    Insert->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ClearText);
    buttons->addWidget(Kestro);
    buttons->addStretch();
    buttons->addWidget(Insert);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(ClearText, &QPushButton::clicked, this, &MacroLineComposer::clearText);
    connect(Insert, &QPushButton::clicked, this, &MacroLineComposer::insertMacroLine);
}

// ---- The boxes ----

void MacroLineComposer::Text1_Change()
{
    // The rule's own replacement is part of the change that caused it.
    if (m_applyingRule)
        return;
    TextBox* name = Text1[0];
    const MacroLine::Name fixed = MacroLine::nameRule(name->text(), name->cursorPosition());
    if (fixed.text != name->text()) {
        const QScopedValueRollback guard(m_applyingRule, true);
        name->setText(fixed.text);
        name->setCursorPosition(fixed.cursor);
    }
    const QString keys = Text1[1]->text();
    Insert->setEnabled(!name->text().isEmpty() && !keys.isEmpty());
    Label38->setText(MacroLine::preview(name->text(), keys));
}

void MacroLineComposer::clearText()
{
    for (TextBox* box : Text1)
        box->clear();
    Insert->setEnabled(false);
    focusName();
}

void MacroLineComposer::setKeysText(const QString& text) { Text1[1]->setText(text); }

void MacroLineComposer::makeInsertDefault() { Insert->setDefault(true); }

void MacroLineComposer::focusName()
{
    giveKeyboard(Text1[0]);
}

bool MacroLineComposer::pressInsert()
{
    if (!Insert->isDefault() || !Insert->isEnabled())
        return false;
    Insert->click();
    return true;
}

// Enter and Tab come here before the box takes them: a line edit would both take Enter and let the dialog
// press its default button, and Tab never reaches a key handler.
bool MacroLineComposer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
    const bool onName = watched == Text1[0];
    if (!enter && !(tab && onName && m_options.tabMovesToKeys))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key comes to this box as a key press, not as a shortcut
        return true;
    }
    if (tab || (!pressInsert() && onName))
        Text1[1]->setFocus(Qt::TabFocusReason);
    return true;
}

// ---- The insertions ----

void MacroLineComposer::selectMacroTab()
{
    if (m_editor.selectedTab() != 2)
        m_editor.selectTab(2);
}

void MacroLineComposer::insertHeadingBlock(const QString& heading)
{
    selectMacroTab();
    EditorInsertion& e = m_editor.insertion();
    if (e.refused(DocKind::Macro))
        return;
    const ColourScheme& colours = m_editor.state().colours;
    qint32 colour = colours.RemStatements;
    if (colours.InsertWithColour == 0) {
        colour = PlainTextColour;
        m_editor.mum().setSwatchColour(Qt::black);
    }
    InsertionScope insertion(e);
    // The block's opening line end, and its lines after it.
    e.placeToolText(ToolText::HeadingBlock);
    e.insertLines(MacroLine::headingLines(heading), colour);
    e.endToolText(true);
}

void MacroLineComposer::insertMacroLine()
{
    selectMacroTab();
    EditorInsertion& e = m_editor.insertion();
    // A protected macro file takes nothing, and the boxes keep the macro for another try.
    if (e.refused(DocKind::Macro))
        return;
    Document& doc = m_editor.document(DocKind::Macro);
    const RichText& text = doc.text();
    doc.setInsertPos(text.SelStart());
    {
        InsertionScope insertion(e);
        // The macro line on a line of its own, ended by a line end.
        e.placeToolText(ToolText::OwnLine);
        m_editor.TempRichTextBox->setText(Label38->text());
        e.MacroTransferText();
        doc.setInsertPos(text.SelStart());
        e.endToolText(true);
    }
    for (TextBox* box : Text1)
        box->clear();
    Insert->setEnabled(false);
    focusName();
}
