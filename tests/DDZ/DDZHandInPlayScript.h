#pragma once
// The Dou Di Zhu server's side of a hand in play, up to the player's own turn to follow a pair:
// login, the table, the deal, the bids, the landlord's cards and two plays. What follows is the
// caller's.

inline const char* ddzHandInPlaySends()
{
    return "send 1@10001&demo&0&5000&room&0.05&100&0\n"
           "send 10@0&0&1&5000&0&-1&0&1&100&&0&0&r0#r0#0#1#0#0#0#0#17#1#west;me#me#0#1#0#0#0#0#17#1#here;"
           "r2#r2#0#1#0#0#0#0#17#1#east\n"
           "send 51@1&17&1,2,3,4,5,6,7,8,9,10,11,12,13,14,27,40,53\n"
           "send 16@3&100\nsend 22@-1&1&1\nsend 119@9\n"
           "send 19@1#54,15,16\n"
           "send 25@1&2&17,30,88&2&2&4&0&15&1&2\n"
           "send 24@15&1&2&17,30&2&2&4&0\n";
}
