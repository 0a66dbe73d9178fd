#pragma once

#include <QCoreApplication>
#include <QPointer>

// The one application-wide event filter of type `Filter` (a QObject made with the application as its
// parent), made and installed the first time it is asked for; null before the application exists.
template <class Filter>
Filter* appEventFilter()
{
    static QPointer<Filter> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !installed) {
        installed = new Filter(app);
        app->installEventFilter(installed);
    }
    return installed;
}
