/*
 * Scans the status text line by line and gives an answer only when both masks were found and
 * parsed as hexadecimal.
 */
#pragma once

// How a process handles a signal, read from its /proc/<pid>/status text: the SigIgn and SigCgt masks, bit
// n - 1 for signal n.
#include <QByteArray>
#include <QList>

#include <optional>

struct SignalDisposition {
    bool ignored = false;
    bool caught = false;
    bool atDefault() const { return !ignored && !caught; }
};

inline std::optional<SignalDisposition> signalDisposition(const QByteArray& status, int signal)
{
    std::optional<bool> ignored;
    std::optional<bool> caught;
    for (const QByteArray& line : status.split('\n')) {
        const auto bit = [&](const char* field) -> std::optional<bool> {
            if (!line.startsWith(field))
                return std::nullopt;
            bool ok = false;
            const qulonglong mask = line.mid(qsizetype(qstrlen(field))).trimmed().toULongLong(&ok, 16);
            // Signal 15 is looked up at bit 14, so a mask of 4000 gives true. The signal must lie
            // between 1 and 64: a shift outside the width of the 64-bit mask is undefined.
            return ok ? std::optional<bool>((mask >> (signal - 1)) & 1) : std::nullopt;
        };
        if (const auto b = bit("SigIgn:"))
            ignored = b;
        if (const auto b = bit("SigCgt:"))
            caught = b;
    }
    if (!ignored || !caught)
        return std::nullopt;
    return SignalDisposition{*ignored, *caught};
}
