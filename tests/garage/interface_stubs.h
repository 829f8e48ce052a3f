// Stand-ins for the garage interface's camera turn, interface toggle and stat box, which the
// purchase and the sale call by name: they note each call, so a test sees what was asked.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace gearbrawl::tests::stubs {

class RotateCamera final : public engine::Behaviour {
public:
    int turnsBack = 0;
    void RotateCamBack() { ++turnsBack; }
    GB_FIELDS(RotateCamera, turnsBack, RotateCamBack);
};

class ToggleUIComponents final : public engine::Behaviour {
public:
    int toggles = 0;
    void ToggleUI() { ++toggles; }
    GB_FIELDS(ToggleUIComponents, toggles, ToggleUI);
};

class StatBox final : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void RemoveEmptyText() { calls.push_back("RemoveEmptyText"); }
    void SetName(std::string name) { calls.push_back("SetName " + name); }
    void SetDamageBar(int damage) { calls.push_back("SetDamageBar " + std::to_string(damage)); }
    void SetFireRateBar(int fireRate) { calls.push_back("SetFireRateBar " + std::to_string(fireRate)); }
    void SetCost(int cost) { calls.push_back("SetCost " + std::to_string(cost)); }
    void reset() { calls.push_back("reset"); }
    GB_FIELDS(StatBox, RemoveEmptyText, SetName, SetDamageBar, SetFireRateBar, SetCost, reset);
};

}  // namespace gearbrawl::tests::stubs
