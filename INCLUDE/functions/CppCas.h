// Current date and time as text, and a stopwatch.
#pragma once

#include <chrono>
#include <ctime>

class CppCas {
 public:
  CppCas();
  CppCas(const CppCas& cas);
  ~CppCas();

  int LetoDt();   // year
  int MesecDt();  // month counted from 0 (January is 0)
  int DanDt();    // day of the month
  int Ura();
  int Min();
  int Sec();

  void Start();
  // Seconds of wall time since Start; 0.0 when the stopwatch is not running.
  double Stop();

  char* Ascii();      // local "YYYY-MM-DD  hh:mm:ss"
  char* rxAscii();    // UTC "YYYYMMDD hhmmss UTC"
  char* AsciiDate();  // local "YYYY-MM-DD"

  void Pocakaj(int s);  // waits s seconds

 private:
  using Clock = std::chrono::steady_clock;

  void Update();
  void rxUpdate();

  time_t rawtime = 0;
  Clock::time_point startUra{};
  Clock::time_point stopUra{};
  struct tm* timeinfo = nullptr;  // the C library's shared broken-down time
  bool casTece = false;
  char ascii[25] = {};
};
