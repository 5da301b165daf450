// The Peta-blast, the player's area weapon: it costs MegaChow, throws nearby
// kilotwerps away from the pointer and freezes them.
#pragma once

// Seconds the blast needs to recharge after firing: half the difficulty
// (an arithmetic shift, so it rounds down) less one. The frame rules fire
// against it and the gauge is drawn against it.
inline double blastRechargeTime(int difficulty) { return (difficulty >> 1) - 1; }

// Fires the blast at the pointer when the player can pay for it; otherwise
// changes nothing, so a held button tries again next frame.
void firePetaBlast();
