/*
 * Turns the solver's impulses into the force reported for each solve. ContactForces stores a
 * contact's closing speed in preSolve(); postSolve() weighs the impulse by it and compares the
 * result with the pair's current blow. nextStep() has to run each step or blows do not age, and
 * endContact() and bodyGone() drop entries before their pointer keys can be reused.
 */
#include "engine/physics/CollisionForce.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "engine/physics/ClosingSpeed.h"

namespace zorvath::engine {

double blowWeight(double closingSpeed) {
    if (closingSpeed > FULL_BLOW_SPEED) return BLOW_WEIGHT * FULL_BLOW_SPEED / closingSpeed;
    // At 3.5 m/s the share is 0.5 and the weight 1 + 6.6 * 0.5 = 4.3.
    const double blowShare = std::clamp((closingSpeed - RESTING_SPEED) / (BLOW_SPEED - RESTING_SPEED), 0.0, 1.0);
    return 1 + (BLOW_WEIGHT - 1) * blowShare;
}

double collisionForce(std::span<const float> normalImpulses, double closingSpeed) {
    float largest = 0;
    for (float impulse : normalImpulses) largest = std::max(largest, impulse);
    return largest * blowWeight(closingSpeed);
}

std::size_t ContactForces::PairHash::operator()(const Pair& pair) const noexcept {
    const std::hash<const b2Body*> hash;
    return hash(pair.first) ^ (hash(pair.second) * 31);
}

ContactForces::Pair ContactForces::pairOf(const b2Contact& contact) {
    const b2Body* a = contact.GetFixtureA()->GetBody();
    const b2Body* b = contact.GetFixtureB()->GetBody();
    // std::less gives unrelated pointers a fixed order, so either order of the fixtures yields the
    // same key.
    return std::less<const b2Body*>()(a, b) ? Pair{a, b} : Pair{b, a};
}

void ContactForces::preSolve(b2Contact& contact) { closingSpeeds_[&contact] = closingSpeed(contact); }

ContactForce ContactForces::postSolve(b2Contact& contact, const b2ContactImpulse& impulse) {
    const std::span<const float> impulses(impulse.normalImpulses, static_cast<std::size_t>(impulse.count));
    const auto closing = closingSpeeds_.find(&contact);
    const double speed = closing == closingSpeeds_.end() ? 0 : closing->second;
    // Speed 0 weighs 1, which leaves the bare impulse.
    const double load = collisionForce(impulses, 0);
    const ContactForce solve{collisionForce(impulses, speed), load, speed};
    Blow& blow = blows_[pairOf(contact)];
    // A blow at step 100 still holds at step 115 and lapses at 116.
    if (step_ - blow.step > BLOW_STEPS) blow.force = 0;
    // The stored step is left alone, so weaker solves do not prolong the blow.
    if (solve.force <= blow.force) return {load, load, speed};
    blow = {solve.force, step_};
    return solve;
}

void ContactForces::endContact(b2Contact& contact) { closingSpeeds_.erase(&contact); }

void ContactForces::bodyGone(const b2Body& body) {
    std::erase_if(blows_, [&](const auto& entry) { return entry.first.first == &body || entry.first.second == &body; });
}

}  // namespace zorvath::engine
