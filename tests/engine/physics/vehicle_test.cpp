// The wheeled vehicle driven headless: forward, brake then reverse, top speed, rest, turns.
#include <cstdio>
#include <cstdlib>

#include "engine/physics/vehicle.h"
#include "physics_fixture.h"

namespace gearbrawl::engine::testing {
namespace {

class Vehicle : public PhysicsTest {
protected:
    GameObject& ground = make("ground", {0, -0.5f, 0});
    GameObject& robot = make("robot", {0, 0.9f, 0});
    WheeledVehicle* car = nullptr;
    Rigidbody* body = nullptr;
    bool trace = std::getenv("VEHICLE_TRACE") != nullptr;  // prints speeds while tuning

    void SetUp() override {
        box(ground, {400, 1, 400});
        GameObject& hull = make("body", {0, 0.9f, 0}, &robot);
        box(hull, {1.6f, 0.6f, 2.6f});
        body = &robot.addComponent<Rigidbody>();
        body->mass = 150;
        body->centerOfMass = {0, -0.4f, 0};
        car = &robot.addComponent<WheeledVehicle>();
        settle();
    }
    void settle() { drive(0, 0, 0, 60); }
    // Holds one drive call for n steps, as a drive behaviour would make it every step.
    void drive(float steer, float throttle, float brake, int n) {
        for (int i = 0; i < n; ++i) {
            car->move(steer, throttle, brake, 0);
            step();
            if (trace && i % 10 == 0)
                std::printf("t=%.2f in=(%.1f %.1f %.1f) speed=%.2f pos=(%.2f %.2f %.2f) ground=%d\n", engine.clock().time(),
                            steer, throttle, brake, car->currentSpeed, robot.position().x, robot.position().y,
                            robot.position().z, car->wheelsOnGround);
        }
    }
};

TEST_F(Vehicle, StandsStillAtRestWithoutJitterOrCreep) {
    EXPECT_EQ(car->wheelsOnGround, 4);
    Vec3 before = robot.position();
    Quat turn = robot.rotation();
    float maxStep = 0;
    for (int i = 0; i < 100; ++i) {
        Vec3 p = robot.position();
        drive(0, 0, 0, 1);
        maxStep = std::max(maxStep, distance(p, robot.position()));
    }
    EXPECT_LT(distance(before, robot.position()), 0.005f);
    EXPECT_LT(maxStep, 0.001f);
    EXPECT_LT(angleBetween(turn, robot.rotation()), 0.2f);
}

TEST_F(Vehicle, ThrottleDrivesForward) {
    drive(0, 1, 0, 100);
    EXPECT_GT(car->currentSpeed, 5);
    EXPECT_GT(robot.position().z, 5);
    EXPECT_NEAR(robot.position().x, 0, 0.2f);
}

TEST_F(Vehicle, ANegativeBrakeReversesFromStandstill) {
    drive(0, 0, -1, 100);
    EXPECT_LT(car->currentSpeed, -3);
    EXPECT_LT(robot.position().z, -3);
}

TEST_F(Vehicle, ANegativeBrakeBrakesFirstWhileRollingForward) {
    drive(0, 1, 0, 100);
    float fast = car->currentSpeed;
    ASSERT_GT(fast, 5);
    drive(0, 0, -1, 15);
    EXPECT_LT(car->currentSpeed, fast - 1);  // slowing down
    EXPECT_GT(car->currentSpeed, 0);         // not yet backwards
    drive(0, 0, -1, 150);
    EXPECT_LT(car->currentSpeed, -2);  // stopped, then reversed
}

TEST_F(Vehicle, TopSpeedChangedWhileDrivingTakesEffectAtOnceAndReadsBackExactly) {
    car->topSpeed = 20;
    drive(0, 1, 0, 150);
    EXPECT_GT(car->currentSpeed, 8);
    car->topSpeed -= 18;  // the glue patch
    EXPECT_EQ(car->topSpeed, 2.0f);
    drive(0, 1, 0, 1);
    EXPECT_LE(car->currentSpeed, 2.05f);
    drive(0, 1, 0, 50);
    EXPECT_LE(car->currentSpeed, 2.05f);
    car->topSpeed += 18;
    EXPECT_EQ(car->topSpeed, 20.0f);
    drive(0, 1, 0, 100);
    EXPECT_GT(car->currentSpeed, 8);
}

TEST_F(Vehicle, ATopSpeedOfZeroOrBelowGivesNoDriveForce) {
    for (float top : {0.0f, -5.0f}) {
        SCOPED_TRACE(top);
        car->topSpeed = top;
        Vec3 start = robot.position();
        drive(0, 1, 0, 50);
        drive(0, 0, -1, 50);
        EXPECT_TRUE(isFinite(robot.position()));
        EXPECT_LT(distance(start, robot.position()), 0.1f);
    }
}

TEST_F(Vehicle, AStepWithoutADriveCallKeepsTheLastInputs) {
    car->move(0, 1, 0, 0);
    step(100);
    EXPECT_GT(car->currentSpeed, 5);
    EXPECT_EQ(car->throttle, 1);
}

TEST_F(Vehicle, InputsAreLimitedToTheirRanges) {
    car->move(3, -0.5f, 0.5f, 2);
    EXPECT_EQ(car->steering, 1);
    EXPECT_EQ(car->throttle, 0);
    EXPECT_EQ(car->brake, 0);  // a positive brake is no brake
    EXPECT_EQ(car->handbrake, 1);
    car->move(0.3f, 0.5f, -0.5f, 0);
    step();
    EXPECT_NEAR(car->steerAngle, 0.3f * car->maxSteerAngle, 1e-4f);
}

TEST_F(Vehicle, ACoastingVehicleRollsToAStopFromTopSpeedWithinAFewSeconds) {
    car->rollingResistance = 5;
    drive(0, 1, 0, 300);
    ASSERT_GT(car->currentSpeed, 0.97f * car->topSpeed) << "resistance does not hold back the throttle";
    int steps = 0;
    for (; steps < 5 * 50 && car->currentSpeed > 0.05f; ++steps) drive(0, 0, 0, 1);
    float seconds = steps * 0.02f;
    RecordProperty("stopSeconds", std::to_string(seconds));
    EXPECT_LT(seconds, 5.0f) << "still at " << car->currentSpeed;
    EXPECT_GT(seconds, 2.0f) << "coasts, does not slam to a halt";
    Vec3 stopped = robot.position();
    drive(0, 0, 0, 100);
    EXPECT_LT(distance(stopped, robot.position()), 0.01f) << "stays stopped";
}

TEST_F(Vehicle, FullLockTurnsAtSpeedStayUpright) {
    drive(0, 1, 0, 100);
    drive(1, 1, 0, 20);
    EXPECT_GT(robot.forward().x, 0.3f);  // positive steering turns toward +x
    drive(1, 1, 0, 200);
    EXPECT_GT(robot.up().y, 0.9f);
    EXPECT_EQ(car->wheelsOnGround, 4);
    drive(-1, 1, 0, 200);
    EXPECT_GT(robot.up().y, 0.9f);
}

TEST_F(Vehicle, EnginePitchRisesWithSpeed) {
    float heard = 0;
    car->engineSound = [&](float pitch) { heard = pitch; };
    drive(0, 0, 0, 5);
    float idle = heard;
    EXPECT_NEAR(idle, car->minPitch, 0.05f);
    drive(0, 1, 0, 100);
    EXPECT_GT(heard, idle + 0.2f);
}

// Three cars that drive alike, each in a world of its own so they stay exactly alike: one plain,
// one whose chassis object is scaled (its hull scaled back, so the body is the same), one whose
// wheel models sit under a turned, scaled child. However the model's parent is placed, each model
// must sit on its wheel: the same pose in its chassis's frame on all three.
struct WheelModelCar {
    Engine engine;
    GameObject* chassis = nullptr;
    WheeledVehicle* vehicle = nullptr;
    std::vector<GameObject*> models;

    WheelModelCar(Vec3 chassisScale, bool modelsUnderAChild, bool withModels = true) {
        engine.addSubsystem<Physics>();
        Scene& s = engine.scene();
        GameObject& ground = s.createObject("ground");
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {400, 1, 400};
        chassis = &s.createObject("car");
        chassis->setPosition({0, 0.9f, 0});
        chassis->setLocalScale(chassisScale);
        GameObject& hull = s.createObject("hull", chassis);
        hull.setLocalScale({1 / chassisScale.x, 1 / chassisScale.y, 1 / chassisScale.z});
        hull.addComponent<BoxCollider>().size = {1.6f, 0.6f, 2.6f};
        auto& rb = chassis->addComponent<Rigidbody>();
        rb.mass = 150;
        rb.centerOfMass = {0, -0.4f, 0};
        vehicle = &chassis->addComponent<WheeledVehicle>();
        GameObject* holder = chassis;
        if (modelsUnderAChild) {
            holder = &s.createObject("wheels", chassis);
            holder->setLocalPosition({0.2f, 0.1f, -0.3f});
            holder->setLocalEulerAngles({10, 30, 5});
            holder->setLocalScale({1.5f, 1.5f, 1.5f});
        }
        for (int i = 0; i < 4 && withModels; ++i) {
            models.push_back(&s.createObject("wheel", holder));
            vehicle->wheelModels.push_back(ObjectRef(*models.back()));
        }
    }
    void drive(float steer, float throttle) {
        vehicle->move(steer, throttle, 0, 0);
        engine.stepFrames(1, 0.02);
    }
    // Where a model sits, seen from the chassis's rigid pose (its scale left out).
    std::pair<Vec3, Quat> seenFromChassis(int wheel) const {
        const GameObject& m = *models[static_cast<std::size_t>(wheel)];
        Quat back = chassis->rotation().inverse();
        return {back * (m.position() - chassis->position()), back * m.rotation()};
    }
};

TEST(WheelModels, SitOnTheirWheelsWhateverTheChassisScaleOrTheModelsParent) {
    WheelModelCar plain({1, 1, 1}, false), scaled({2, 0.5f, 4}, false), nested({1, 1, 1}, true);
    const std::pair<const char*, WheelModelCar*> others[] = {{"scaled chassis", &scaled}, {"models under a child", &nested}};
    for (int i = 0; i < 80; ++i)
        for (WheelModelCar* c : {&plain, &scaled, &nested}) c->drive(0.6f, 1);
    ASSERT_GT(plain.vehicle->currentSpeed, 2) << "the wheels roll and steer while the poses are compared";
    for (int w = 0; w < 4; ++w) {
        auto [at, turn] = plain.seenFromChassis(w);
        EXPECT_GT(distance(at, Vec3{}), 0.5f) << "wheel " << w << " sits off the chassis centre";
        for (auto [name, car] : others) {
            auto [otherAt, otherTurn] = car->seenFromChassis(w);
            EXPECT_LT(distance(at, otherAt), 1e-4f) << name << ", wheel " << w;
            EXPECT_LT(angleBetween(turn, otherTurn), 0.05f) << name << ", wheel " << w;
        }
    }
}

// At speed, a model must sit where its wheel is on the chassis as drawn this frame, not where the
// chassis was a step before. The default stance puts the wheels 1.2 ahead of and behind the centre.
TEST(WheelModels, KeepUpWithTheChassisAtSpeed) {
    WheelModelCar direct({1, 1, 1}, false), nested({1, 1, 1}, true);
    for (int i = 0; i < 100; ++i)
        for (WheelModelCar* c : {&direct, &nested}) c->drive(0, 1);
    ASSERT_GT(direct.vehicle->currentSpeed, 8) << "a step moves the car more than a wheel's width";
    for (WheelModelCar* c : {&direct, &nested})
        for (int w = 0; w < 4; ++w) {
            Vec3 at = c->seenFromChassis(w).first;
            EXPECT_NEAR(at.z, w < 2 ? 1.2f : -1.2f, 0.01f) << (c == &direct ? "direct" : "nested") << ", wheel " << w;
            EXPECT_NEAR(std::abs(at.x), 0.9f, 0.01f) << (c == &direct ? "direct" : "nested") << ", wheel " << w;
        }
}

// Posing the models must not change how the car drives (the grip aids read each wheel's ground
// contact before the next step): a car with models and one without take the same path.
TEST(WheelModels, DoNotChangeHowTheCarDrives) {
    WheelModelCar bare({1, 1, 1}, false, false), direct({1, 1, 1}, false), nested({1, 1, 1}, true);
    for (int i = 0; i < 150; ++i)
        for (WheelModelCar* c : {&bare, &direct, &nested}) c->drive(i < 60 ? 0 : (i < 110 ? 1 : -1), 1);
    for (WheelModelCar* c : {&direct, &nested}) {
        const char* name = c == &direct ? "models under the chassis" : "models under a child";
        EXPECT_LT(distance(c->chassis->position(), bare.chassis->position()), 1e-4f) << name;
        EXPECT_LT(angleBetween(c->chassis->rotation(), bare.chassis->rotation()), 0.01f) << name;
    }
}
}  // namespace
}  // namespace gearbrawl::engine::testing
