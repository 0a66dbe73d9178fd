#pragma once

#include <QString>
#include <QStringList>

// The title block that heads a joystick or macro file: a frame of Rem lines around the file's name, the
// program it is for, the author, the date and the hardware, then the comments. Built without a window.
namespace TitleBlock {

// "Rem", one blank and 48 number signs: 52 characters.
QString ruler();

// The hardware line: the stick's, the throttle's and the rudders' texts joined ("F22 Pro, TQS, no
// rudders."); a value outside its column adds nothing.
QString GetHardwareNames(int joyName, int throttleName, int rudderName);

// The blanks a text of `length` characters gets after "Rem ": half of what it leaves of 52, a half going to
// the even neighbour; none from 46 characters on.
int centringBlanks(qsizetype length);
// "Rem ", those blanks and the text.
QString centredRemLine(const QString& text);

// The comments box's lines, each with the CR LF that ends it, the last without: "a\r\nb" gives "a\r\n" and
// "b"; a text that ends with a line end has an empty last line. An empty text has one empty line.
QStringList commentLines(const QString& comments);

// What the dialog's boxes hold.
struct Fields {
    QString fileName;     // Text1
    QString program;      // Text2
    QString author;       // Text3
    QString lastModified; // Text4
    QString hardware;     // Text5
    QString comments;     // the comments box, lines ended by CR LF
};

// The block as the lines it becomes, each to be followed by a line end; the last one is empty, so the
// document's former first line follows an empty line.
QStringList block(const Fields& fields);

} // namespace TitleBlock
