// The game's clock, from the back end's clock source.
#include "backend.h"
#include "services.h"

double clockSeconds() {
    backendPoll();
    return backendClockSeconds();
}
