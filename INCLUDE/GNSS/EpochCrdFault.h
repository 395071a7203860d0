// Fault report of the epoch-tagged ellipsoidal position flht.  Each program
// links one implementation: the core form reports through ProgramError on
// standard error; the older form writes the class's own frame on standard
// output.  Neither returns.
#pragma once

// A latitude or longitude out of range; error is "LATITUDE not valid" or
// "LONGITUDE not valid".
[[noreturn]] void EpochPositionFault(const char* error);
