// The start menu's options panel and dressing (empty until they are built).
#include "content/menu_parts.h"

namespace gearbrawl::content {

void buildOptionsPanel(engine::Scene&, engine::GameObject&) {}
void buildMenuDressing(engine::Scene&, engine::GameObject&) {}

}  // namespace gearbrawl::content
