#pragma once

#include "platform/HelpViewer.h"

#include <QStringList>

// Keeps every help request as "contents", "context 1035" or "keyword Composer".
class RecordingHelpViewer : public HelpViewer {
public:
    void showContents() override { requests << QStringLiteral("contents"); }
    void showContext(int context) override { requests << QStringLiteral("context %1").arg(context); }
    void showKeyword(const QString& keyword) override { requests << QStringLiteral("keyword ") + keyword; }

    QStringList requests;
};
