/*
 * Hands the error text to the class frame under "flht".
 */
#include "GNSS/EpochCrdFault.h"

#include "GNSS/ClassError.h"

void EpochPositionFault(const char* error)
{
  classerror::Error("flht", error);
}
