#pragma once

namespace standin {

class Service;

// Sign-in: the demo accounts, two-step codes, the check at start and sign-out.
void installAuthRoutes(Service &service);
// The home document, occasion documents and the occasion actions.
void installOccasionRoutes(Service &service);
// The occasion's details, saving it as a way and deleting it.
void installDetailsRoutes(Service &service);
// The Money tab: payments, budget heads and the gift register.
void installMoneyRoutes(Service &service);
// The Guests tab: the guest list, replies and the open invitation link.
void installGuestRoutes(Service &service);
// The family link: the registry, the downloadable content, placements and their pictures.
void installLinkRoutes(Service &service);

} // namespace standin
