#pragma once

#include "settings/RememberedLists.h"

#include <QObject>

// Announces a change of the settings by section, once the record holds the new values, so that what
// shows a setting follows it without asking again. The change flags the preferences raise for their
// openers (FontChanged, HardwareChanged ...) are apart from these and keep their own order.
class SettingsChanges : public QObject {
    Q_OBJECT
signals:
    void options();       // Options: [Miscellaneous] and the general switches
    void fileLocations(); // FileLocations: the folders and the [Apps] files
    void hardware();      // Hardware: the stick, throttle, rudder and the file extensions
    void colours();       // ColourScheme: [Colours], the text font and insertion with colour
    void list(RememberedList which); // a remembered list: games, recent files, favourites, custom apps
};
