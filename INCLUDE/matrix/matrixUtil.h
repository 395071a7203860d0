// Small helpers of the matrix routines.
#pragma once

// SWAP exchanges two values (the row permutation of lur swaps long indices).
#include "functions/FunConst.h"
