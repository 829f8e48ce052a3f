// The UI for game code: canvases, anchored rectangles, widgets, the event dispatcher and rich text.
#pragma once
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
