// Shared pieces of the physics tests: an engine with physics, and a behaviour that writes down contacts.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace gearbrawl::engine::testing {

// Writes "<label>.<hook>(<other object>)" for every contact hook it hears.
class ContactLog : public Behaviour {
public:
    std::string label;
    std::vector<std::string>* lines = nullptr;
    std::function<void(Collider&)> onEnter;  // extra work inside the enter hook

    void note(const std::string& what, const GameObject& other) {
        if (lines) lines->push_back(label + "." + what + "(" + other.name() + ")");
    }
    void onTriggerEnter(Collider& other) override {
        note("enter", other.object());
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(Collider& other) override { note("stay", other.object()); }
    void onTriggerExit(Collider& other) override { note("exit", other.object()); }
    void onCollisionEnter(const Collision& c) override { note("collision", c.collider->object()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    Physics& physics = engine.addSubsystem<Physics>();
    std::vector<std::string> lines;

    GameObject& make(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().createObject(name, parent);
        o.setPosition(at);
        return o;
    }
    BoxCollider& box(GameObject& o, Vec3 size, bool trigger = false) {
        auto& b = o.addComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    ContactLog& log(GameObject& o, const std::string& label) {
        auto& l = o.addComponent<ContactLog>();
        l.label = label;
        l.lines = &lines;
        return l;
    }
    Rigidbody& kinematic(GameObject& o) {
        auto& rb = o.addComponent<Rigidbody>();
        rb.isKinematic = true;
        return rb;
    }
    // The lines written during n frames of one fixed step each.
    std::vector<std::string> step(int n = 1) {
        lines.clear();
        engine.stepFrames(n, 0.02);
        return lines;
    }
};

}  // namespace gearbrawl::engine::testing
