/*
 * Turns a coordinate range or ellipsoid index fault into a ProgramError call with a routine label
 * and message.
 */
#include "gdata/PositionFault.h"

#include "pgminc/ProgramError.h"

void PositionRangeFault(bool latitude)
{
  ProgramError("Function:   flh::TestPos()",
               latitude ? "Input LATITUDE not valid" : "Input LONGITUDE not valid", false);
}

void EllipsoidIndexFault()
{
  ProgramError("Function:   elipsoid::Set()", "Improper ELLIPSOID setting!", false);
}
