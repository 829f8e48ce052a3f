// A close on a panel already hidden does nothing, so the interface is never switched twice.
#include "garage/ClosePanel.h"

#include "garage/RotateCamera.h"
#include "garage/ToggleUIComponents.h"

namespace gearbrawl {

void ClosePanel::close() {
    engine::GameObject* p = panel.get();
    if (!p || !p->activeSelf()) return;
    p->setActive(false);
    engine::GameObject* cam = myCam.get();
    if (!cam) return;
    if (auto* turn = cam->getComponent<RotateCamera>()) turn->RotateCamBack();
    if (auto* toggle = cam->getComponent<ToggleUIComponents>()) toggle->ToggleUI();
}

}  // namespace gearbrawl
