// Older form: the flh range test reports in the class's own frame on standard
// output; the ellipsoid index goes to the program frame of the estimator,
// the only program whose older elipsoid::Set can be reached.
#include "gdata/PositionFault.h"

#include "GNSS/ClassError.h"
#include "pgminc/ProgramError.h"

void PositionRangeFault(bool latitude)
{
  classerror::Error("flh", latitude ? "LATITUDE not valid" : "LONGITUDE not valid");
}

void EllipsoidIndexFault()
{
  ProgramError("Velmor++", "Improper ELLIPSOID setting!", false);
}
