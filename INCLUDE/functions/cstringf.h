// Helpers on NUL-terminated character buffers.  The caller provides the room.
#pragma once

// Declares string edits whose results come back through the char pointers that are not const. The
// functions that return void cannot report a shortage of room to the caller. An integer x for
// sciNotation is ambiguous between the double and long double overloads.
void substr(const char* str1, int pos, int dol, char* str2);
void substr(const char* str1, int pos, char* str2);
long indexLast(const char* str, char c);
void strcopy(char* str, char c, int nx);
void trimr(char* niz);
void triml(char* niz);
void trim(char* niz);
void fillstr(char* cstr, long finlen, char c);
void strng(char* niz, char znak, long nznak);
long cwords(const char* niz);
void gword(const char* niz, long iw, char* wrd);
void creplace(char* niz, char orig, char rep);
void creplace(char* niz, char orig, char rep, long n);
void sreplace(char* nizOrig, const char* ssOrig, const char* ssRep);
char* sciNotation(double x, int nn, int nd, int ne, char* snum);
char* sciNotation(long double x, int nn, int nd, int ne, char* snum);
void instr(char* niz, int ix, const char* iniz);
void slower(char* niz);
void supper(char* niz);
