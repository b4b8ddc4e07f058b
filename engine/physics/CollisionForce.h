#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>

class b2Body;
class b2Contact;
struct b2ContactImpulse;

namespace zorvath::engine {

// Closing speeds (m/s) at a contact, read before the solver changes the velocities. At or below
// `RESTING_SPEED` the bodies lie on each other, or settle onto each other as a castle creeps and a block
// tips over; from `BLOW_SPEED` on they meet in a blow (a block falling its own height lands at 6 m/s, a
// thrown rock closes at 10 to 20).
inline constexpr double RESTING_SPEED = 2.0;
inline constexpr double BLOW_SPEED = 5.0;
// A blow's impulse counts this many times over...
inline constexpr double BLOW_WEIGHT = 7.6;
// ...up to this speed; a faster blow's force is that of a blow at this speed between the same two bodies.
inline constexpr double FULL_BLOW_SPEED = 11.0;

// 1 for a resting load, rising evenly to `BLOW_WEIGHT` for a blow, then falling as `FULL_BLOW_SPEED` / speed.
double blowWeight(double closingSpeed);

// The "force" a post-collision event reports, which the damage thresholds are compared with: the largest
// normal impulse (N s) among the contact's manifold points, times `blowWeight` of the closing speed.
// - A resting load's impulse grows with what it carries while a blow's lasts a step: weighed as it is, a
//   tall stack, or an arch or a spire on a plank, stays below the thresholds, and a rock's hit rises above.
// - A blow's impulse grows with its speed; above `FULL_BLOW_SPEED` its force no longer does, so that what a
//   hit breaks depends on what struck what (the masses) and not on the angle a shot comes down at: a rock
//   closing at 10 m/s or more breaks a mud brick, a plank or a barrel, and cracks a stone block however fast
//   it flies; a cow or a big rock breaks the stone.
// This is the one place to change should the thresholds need another mapping.
double collisionForce(std::span<const float> normalImpulses, double closingSpeed);

// One solve of a contact, as its post-collision events report it.
struct ContactForce {
    double force;         // what the damage rules compare
    double impulse;       // the largest normal impulse, N s
    double closingSpeed;  // m/s, 0 for bodies at rest or drawing apart
};

// The forces of every contact's solves, for the bridge's listener and its benchmark alike. Between two
// bodies a blow counts once: for `BLOW_STEPS` after its hardest solve so far, a later solve of the pair (the
// swept sub-step then the step, a rock still pushing a block along, a spinning rock's next corner) counts
// only its impulse, as a load does, unless it is harder still.
class ContactForces {
public:
    static constexpr long BLOW_STEPS = 15;  // a quarter of a second

    // At the start of each step of the world.
    void nextStep() { ++step_; }
    // Before the contact is solved: how fast its bodies close.
    void preSolve(b2Contact& contact);
    ContactForce postSolve(b2Contact& contact, const b2ContactImpulse& impulse);
    void endContact(b2Contact& contact);
    // Before a body goes, so that a body made later in its place inherits none of its blows.
    void bodyGone(const b2Body& body);

private:
    struct Blow {
        double force = 0;
        long step = 0;
    };
    using Pair = std::pair<const b2Body*, const b2Body*>;
    struct PairHash {
        std::size_t operator()(const Pair& pair) const noexcept;
    };
    static Pair pairOf(const b2Contact& contact);

    long step_ = 0;
    // Looked up only, never walked for a result, so the pointer keys cannot make a run depend on addresses.
    std::unordered_map<const b2Contact*, float> closingSpeeds_;
    std::unordered_map<Pair, Blow, PairHash> blows_;
};

}  // namespace zorvath::engine
