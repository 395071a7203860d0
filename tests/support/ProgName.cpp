// The unit tests run the library as Kartex links it.
#include "pgminc/ProgramUtil.h"

namespace prgutil {
const char ProgName[] = "Kartex";
}
