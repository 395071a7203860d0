// Fault reports of the coordinate classes and the ellipsoid.  Each program
// links one implementation: the core form reports through ProgramError on
// standard error; the older form writes its own frame.  Neither returns.
#pragma once

// A position whose latitude (latitude true) or longitude is out of range.
[[noreturn]] void PositionRangeFault(bool latitude);

// An ellipsoid index that names none of the known ellipsoids.
[[noreturn]] void EllipsoidIndexFault();
