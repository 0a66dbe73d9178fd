#include "editor/documents/EditorPlaceholder.h"
