/*
 * Turns a failed time field into a message and passes it with the caller's routine name to
 * ProgramError. The function is declared [[noreturn]], so that call must not come back.
 */
#include "gdata/TimeFault.h"

#include "pgminc/ProgramError.h"

namespace timefault {

namespace {

const char* Message(TimeClass cls, TimeField field)
{
  switch (field) {
    case TimeField::Week:   return "Input GPS WEEK not valid!";
    case TimeField::MJDay:  return "Input MJ DAY not valid!";
    case TimeField::Year:   return "Input YEAR not valid!";
    case TimeField::Month:  return "Input MONTH not valid!";
    case TimeField::Day:    return "Input DAY not valid!";
    case TimeField::Hour:   return "Input HOUR not valid!";
    case TimeField::Minute: return "Input MINUTE not valid!";
    // Only the seconds text depends on the class, so this case leaves the switch and the return
    // below picks it.
    case TimeField::Second: break;
  }
  return cls == TimeClass::GPSws ? "Input GPS SECOND not valid!" : "Input SECOND not valid!";
}

}  // namespace

void TimeFieldFault(TimeClass cls, TimeField field, const char* routine)
{
  ProgramError(routine, Message(cls, field), false);
}

}  // namespace timefault
