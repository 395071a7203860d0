/*
 * Gives the current date and time as numbers or text, and measures elapsed time. The calendar
 * methods read the system clock afresh on each call, so two calls in a row can fall on either side
 * of midnight. The text methods share one buffer in the object, and each overwrites the text
 * returned before. Stopwatch and waiting use the steady clock, which changes of the system time do
 * not move.
 */
#include "functions/CppCas.h"

#include <cstdio>
#include <thread>

namespace {

// Formats into the 25-character text buffer of a CppCas.
template <class... Args>
void Format(char (&ascii)[25], const char* format, Args... args) {
  char text[96];
  // Formatting goes through a larger buffer and is then cut to 24 characters plus the terminator;
  // the longest regular text, that of Ascii, has 20.
  std::snprintf(text, sizeof text, format, args...);
  std::snprintf(ascii, sizeof ascii, "%.24s", text);
}

}  // namespace

CppCas::CppCas() : casTece(false) { Update(); }

CppCas::CppCas(const CppCas& cas)
    : rawtime(cas.rawtime), timeinfo(cas.timeinfo), casTece(cas.casTece) {}

CppCas::~CppCas() { casTece = false; }

void CppCas::Update() {
  rawtime = std::time(nullptr);
  timeinfo = std::localtime(&rawtime);
}

void CppCas::rxUpdate() {
  rawtime = std::time(nullptr);
  timeinfo = std::gmtime(&rawtime);
}

int CppCas::LetoDt() { Update(); return timeinfo->tm_year + 1900; }
int CppCas::MesecDt() { Update(); return timeinfo->tm_mon; }
int CppCas::DanDt() { Update(); return timeinfo->tm_mday; }
int CppCas::Ura() { Update(); return timeinfo->tm_hour; }
int CppCas::Min() { Update(); return timeinfo->tm_min; }
int CppCas::Sec() { Update(); return timeinfo->tm_sec; }

void CppCas::Start() {
  casTece = true;
  startUra = Clock::now();
}

double CppCas::Stop() {
  if (!casTece) return 0.0;
  // Clearing the flag makes each Start good for one reading; a second Stop returns 0.0.
  casTece = false;
  stopUra = Clock::now();
  return std::chrono::duration<double>(stopUra - startUra).count();
}

char* CppCas::Ascii() {
  Update();
  Format(ascii, "%4d-%02d-%02d  %02d:%02d:%02d", timeinfo->tm_year + 1900,
                timeinfo->tm_mon + 1, timeinfo->tm_mday, timeinfo->tm_hour, timeinfo->tm_min,
                timeinfo->tm_sec);
  return ascii;
}

char* CppCas::rxAscii() {
  rxUpdate();
  Format(ascii, "%4d%02d%02d %02d%02d%02d UTC", timeinfo->tm_year + 1900,
                timeinfo->tm_mon + 1, timeinfo->tm_mday, timeinfo->tm_hour, timeinfo->tm_min,
                timeinfo->tm_sec);
  return ascii;
}

char* CppCas::AsciiDate() {
  Update();
  Format(ascii, "%4d-%02d-%02d", timeinfo->tm_year + 1900,
                timeinfo->tm_mon + 1, timeinfo->tm_mday);
  return ascii;
}

// Sleeps in steps of a millisecond until the deadline; zero or a negative s returns at once.
void CppCas::Pocakaj(int s) {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(s);
  while (Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
