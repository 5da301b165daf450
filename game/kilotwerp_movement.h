// Moving the kilotwerps once per frame: each one whose step is due hunts the
// player, or the pellet nearest the player, or wanders.
#pragma once

// Steps every kilotwerp that is due, by its speed and the time since its last
// step (one second's worth at most), and keeps it on the window.
void moveKilotwerps();
