// A turntable: a finger that lands on the robot's "stand" turns the robot about its up axis as it
// drags sideways. Touches are tracked by their place in the platform's touch list.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

namespace gearbrawl {

class SpinObject final : public engine::Behaviour {
public:
    static constexpr int noTouch = 100;
    static constexpr const char* standName = "stand";

    float f_lastX = 0;  // the negated sideways movement of the turning touch in the previous frame
    float f_difX = 0.5f;
    float speed = 1;  // degrees per pixel
    engine::ObjectRef robotObject;
    engine::ObjectRef touchedObject;  // root of the object under the touch that began on a stand
    engine::Ref<engine::Camera> roboCam;
    int myID = noTouch;
    bool reverse = false;

    GB_FIELDS(SpinObject, f_lastX, f_difX, speed, robotObject, touchedObject, roboCam, myID, reverse);

    void update() override;

private:
    void began(int index, engine::Vec2 position);
    void moved(float dx);
    bool turning(int index) const;
};

}  // namespace gearbrawl
