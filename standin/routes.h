#pragma once

namespace standin {

class Service;

// Sign-in: the demo accounts, two-step codes, the check at start and sign-out.
void installAuthRoutes(Service &service);
// The home document, occasion documents and the occasion actions.
void installOccasionRoutes(Service &service);
// The occasion's details, saving it as a way and deleting it.
void installDetailsRoutes(Service &service);
// The family link: the registry, the downloadable content, placements and their pictures.
void installLinkRoutes(Service &service);
// Matrimony: the home and profile documents, their photos and actions.
void installMatrimonyRoutes(Service &service);

} // namespace standin
