#pragma once
// Sending one client message of a game: every table sends through here, so the log never shows a
// session key and an amount that cannot be written is never sent.
#include <initializer_list>
#include <string>

// Packs and sends one client message, logging "send:%s" with its text; the session key of the
// login command (item 2 of command 1) is never written to the log.  An item that does not fit a
// message sends nothing (one log line) and gives false.
bool sendCommand(int command, std::initializer_list<std::string> items);

// The amount as "%0.2f" in a string that always fits; false (and one log line) for a NaN or an
// infinity, which no server can read as an amount.
bool betAmountText(double amount, std::string& text);
