// Designer-set values of the match, the robots and the first arena, in one readable place.
#pragma once
#include "engine/core/math.h"

namespace gearbrawl::content::tuning {

// --- robots ---
// Player colours tell the robots apart at a glance: warm orange against cool cyan.
inline constexpr engine::Color player1Colour = engine::Color::rgb(240, 120, 32);
inline constexpr engine::Color player2Colour = engine::Color::rgb(30, 170, 230);
inline constexpr engine::Color trimColour = engine::Color::rgb(48, 50, 56);

inline constexpr engine::Vec3 hullSize{1.6f, 0.55f, 2.3f};   // the "body" collider
inline constexpr float rideHeight = 0.45f;                   // hull centre above the floor
inline constexpr float wheelRadius = 0.36f;
inline constexpr float wheelWidth = 0.28f;
inline constexpr float wheelBase = 1.5f;                     // front to rear axle
inline constexpr float trackWidth = 1.7f;                    // left to right wheel
inline constexpr float robotMass = 220;                      // kg: heavy enough to shove, light enough to flip with a hammer
inline constexpr float topSpeed = 20;                        // read back exactly by the glue and the boost
inline constexpr float motorTorque = 900;
inline constexpr float reverseTorque = 650;
inline constexpr float brakeTorque = 2600;
// Units per second² off the speed while coasting: from top speed a robot stops in about 4 s.
inline constexpr float rollingResistance = 5;
inline constexpr float maxSteerAngle = 32;                   // degrees at full lock
inline constexpr float downforce = 60;
inline constexpr float tractionHelp = 0.7f;                  // 0 .. 1, how much of a turn the velocity follows at once
inline constexpr float rollInfluence = 0.1f;                 // small keeps the ride lively but flip-free
inline constexpr float antiRoll = 0;                         // the handling is tuned on the springs and roll influence alone

// Two robots coming back at once keep at least this far apart along the ground (more than a
// robot's diagonal).
inline constexpr float spawnClearance = 4;

// Headings (degrees about the vertical) stored in the robot templates; a respawned robot comes
// back with them. Opposite ways, so the arenas' spawn points leave open ground ahead of both.
inline constexpr float player1Heading = 0;    // north, +z
inline constexpr float player2Heading = 180;  // south, -z

// Chase camera under "cameraParent": behind and above, looking slightly down at the robot.
inline constexpr engine::Vec3 cameraOffset{0, 3.2f, -5.6f};
inline constexpr float cameraPitch = 14;                     // degrees down
inline constexpr float cameraFieldOfView = 62;
// A "Hitable" thing on the line from the hull's back to the camera pulls the rig in this close,
// in a quarter second, and lets it out as fast once it is clear.
inline constexpr engine::Vec3 bumperFrom{0, 0.9f, -1.5f};
inline constexpr float bumperWidth = 0.7f;
inline constexpr engine::Vec3 cameraPulledIn{0, 2.1f, -2.6f};
inline constexpr float bumperSpeed = 4;
// The high overview a player's view button glides to: well above and behind, looking down steeply.
inline constexpr engine::Vec3 highViewOffset{0, 9.5f, -8.5f};
inline constexpr float highViewPitch = 44;
// The view buttons under the kill count (their keys are the players' key bindings).
inline constexpr engine::Vec2 viewButtonSize{76, 36};
inline constexpr engine::Vec2 viewControlAt{-24, -100};
// The marker's height above the robot's root: clear over the tallest weapon.
inline constexpr float markerHeight = 2.1f;
// The respawn views circle the arena at this share of their full speed: slow enough to read it.
inline constexpr float respawnOrbitSpeed = 0.6f;

// The match clock: white digits over a yellow bar, both red (and ticking) in the last seconds.
inline constexpr engine::Color clockColour{0.96f, 0.96f, 0.94f, 1};
inline constexpr engine::Color clockFill{0.98f, 0.86f, 0.30f, 1};
inline constexpr engine::Color clockWarningColour{1.0f, 0.25f, 0.18f, 1};
inline constexpr float clockWarningSeconds = 10;

// Slot children: where weapons sit on the hull (local to the robot root).
inline constexpr engine::Vec3 frontSlot{0, 0.55f, 1.2f};
inline constexpr engine::Vec3 backSlot{0, 0.55f, -1.2f};
inline constexpr engine::Vec3 topSlot{0, 0.85f, 0};
inline constexpr engine::Vec3 utilitySlot{0, 0.3f, -0.6f};

}  // namespace gearbrawl::content::tuning
