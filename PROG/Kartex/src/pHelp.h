// The help page of Kartex, on standard output.
#pragma once

void pHelp();
