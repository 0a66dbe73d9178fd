// Placeholders for routines that other areas of the editor build. Each is replaced (deleted here and
// defined in that area's own file) when the area lands; until then each does the least its callers
// rely on.
#include "editor/documents/Editor.h"
