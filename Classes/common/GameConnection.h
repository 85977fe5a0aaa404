#pragma once
// Connecting a game's socket server to the room the session chose.

// The room's address and game port from the session, then one connect.
void connectGameServer();
