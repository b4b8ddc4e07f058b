#pragma once

class b2Contact;

namespace zorvath::engine {

// How fast the contact's two bodies close along its normal, in m/s; 0 when they rest or draw apart. Read
// before the solver changes the velocities, it is what `collisionForce` weighs a blow by.
float closingSpeed(b2Contact& contact);

}  // namespace zorvath::engine
