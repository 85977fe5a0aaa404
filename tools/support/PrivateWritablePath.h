#pragma once

// Benchmarks and tools run engine code that writes a log and settings. Unless the user points
// QIX_WRITABLE_PATH somewhere, they get a temporary folder of their own, removed when the program
// ends, so they never touch the player's files (or rotate away the client's own log).
void usePrivateWritablePath();
