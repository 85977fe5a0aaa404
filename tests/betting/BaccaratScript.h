#pragma once
// What the baccarat tests' game server says first, in the delegate's and the table's tests alike.
#include <string>

// From the login to the player's bet of 100 on area 1 confirmed, for a room configured as `config`
// with the areas' limits `areas`.
inline std::string baccaratRoundOpening(const std::string& config, const std::string& areas)
{
    return "expect 1@701&demo\n"
           "send 1@demo&10001&0&5000&0\n"
           "send 5@0&12&3&7731&" + config + "&-9#1000000#0#0&" + areas + "&0,0,0,0,0,0,0&5877&e2a1i3a1\n"
           "expect 250\n"
           "send 12@5&7731&" + config + "&-9#1000000#0#0&" + areas + "\n"
           "send 15@20\n"
           "expect 14@7731&1&100\n"
           "send 14@1&1&100\n";
}
