#pragma once

#include <QStyle>

class QPushButton;
class QWidget;

// A button that shows a picture and no caption: the desktop theme's icon of that name, or the style's
// own picture where the theme has none. Its tooltip says what it does; `objectName` names it as its
// control array does ("Command1(3)"). It never presses on Enter unless it is made the default button.
QPushButton* pictureButton(QWidget* parent, const QString& objectName, const char* tooltip, const char* themeIcon,
                           QStyle::StandardPixmap fallback);
