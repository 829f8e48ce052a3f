// The EMP darkens its disturbance in the arenas with scene indices 4 to 6 only: bare test scenes
// at each index with the two robots and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "common/names.h"
#include "common/tags.h"
#include "content/robots.h"
#include "content/weapons.h"
#include "effects/Ascii.h"
#include "engine/audio/audio.h"
#include "engine/console/runner.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "weapons/projectiles/EmpEffect.h"
#include "weapons/projectiles/EmpMissile.h"

namespace gearbrawl {
namespace {

// Each row gets a new headless engine, loads one of eight identical bare scenes and sets off one
// blast, so the scene index is the only thing that differs between rows. The brightness of the
// copy on both robots' cameras is then compared with -0.6 or with the template's own value. The
// templates are registered before the scene loads, because the scene builder makes the robots from
// them.
struct SceneRow {
    int index;
    bool darkened;
};

TEST(EmpDarkArenas, OnlyScenesFourToSixDarkenTheCopyToMinusZeroPointSix) {
    const SceneRow rows[] = {{2, false}, {3, false}, {4, true}, {5, true}, {6, true}, {7, false}};
    for (const SceneRow& row : rows) {
        SCOPED_TRACE("scene " + std::to_string(row.index));
        engine::HeadlessRunner runner;
        engine::Engine& e = runner.engine();
        engine::rendererOf(e);
        engine::installAudio(e, true);
        content::registerRobotTemplates(e, engine::ScreenLayout::side);
        content::registerWeaponTemplates(e);
        for (int i = 0; i < 8; ++i)
            e.addScene("Bare " + std::to_string(i), [&e](engine::Scene& scene) {
                for (int player : {1, 2}) {
                    engine::GameObject* t = content::robotTemplate(e, player);
                    engine::GameObject& r = scene.instantiate(*t, {player == 1 ? -2.0f : 2.0f, t->localPosition().y, 0},
                                                              engine::Quat{});
                    // An instantiated copy does not keep the plain template name, so it is put
                    // back here; the lookups by names::robot1 and names::robot2 below depend on
                    // it.
                    r.setName(t->name());
                }
            });
        engine::log::Capture log;
        ASSERT_TRUE(e.loadSceneNow(row.index));
        runner.step(2);
        engine::GameObject& missile = *e.resources().findTemplate("Projectiles/EmpMissile");
        // Read from the template before the blast, so the undarkened rows follow the designer's
        // value instead of a number fixed in the test.
        const float copied = missile.getComponent<Ascii>()->brightness;
        engine::GameObject* body2 = e.scene().find(names::robot2)->findChild(names::body);
        // The missile starts on Player 2's body and carries Player 1's tag, so it meets an
        // opposing hull without having to fly.
        e.scene().instantiate(missile, body2->position(), engine::Quat{}).setTag(std::string(tags::player1));
        runner.step(2);
        for (auto name : {names::robot1, names::robot2}) {
            engine::GameObject* cam = e.scene().find(name)->findChild(names::cameraParent)->child(0);
            auto copies = cam->getComponents<Ascii>();
            ASSERT_EQ(copies.size(), 1u) << name;
            EXPECT_FLOAT_EQ(copies.front()->brightness, row.darkened ? -0.6f : copied) << name;
        }
        EXPECT_EQ(log.count(engine::LogLevel::error), 0);
    }
}

}  // namespace
}  // namespace gearbrawl
