#pragma once

// The editor's two documents: the joystick file on tab 1, the macro file on tab 2.
enum class DocKind { Joystick = 0, Macro = 1 };

inline constexpr DocKind kBothDocuments[] = {DocKind::Joystick, DocKind::Macro};
