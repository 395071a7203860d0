// Older form: a time field that fails its test is reported by the class's own
// frame on standard output, with the short field texts and without the name
// of the routine that found it.
#include "gdata/TimeFault.h"

#include "GNSS/ClassError.h"

namespace timefault {

namespace {

const char* ClassName(TimeClass cls)
{
  switch (cls) {
    case TimeClass::GPSws: return "GPSws";
    case TimeClass::mjd:   return "mjd";
    case TimeClass::ymdhms: break;
  }
  return "ymdhms";
}

const char* Message(TimeField field)
{
  switch (field) {
    case TimeField::Week:   return "WEEK not valid";
    case TimeField::MJDay:  return "MJDAY not valid";
    case TimeField::Year:   return "YEAR not valid";
    case TimeField::Month:  return "MONTH not valid";
    case TimeField::Day:    return "DAY not valid";
    case TimeField::Hour:   return "HOUR not valid";
    case TimeField::Minute: return "MINUTE not valid";
    case TimeField::Second: break;
  }
  return "SECOND not valid";
}

}  // namespace

void TimeFieldFault(TimeClass cls, TimeField field, const char*)
{
  classerror::Error(ClassName(cls), Message(field));
}

}  // namespace timefault
