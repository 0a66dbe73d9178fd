#pragma once

#include <QString>

// A window with a keys box that follows Kestro's statement (Speedy, the macro wizard).
class KeysBoxReceiver {
public:
    virtual ~KeysBoxReceiver() = default;
    virtual void setKeysText(const QString& text) = 0;
};
