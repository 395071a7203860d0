// A GNSS satellite: its system letter and its number within the system.
#pragma once

#include <cstdint>
#include <ostream>

#include "gdata/myList.h"
#include "gdata/myListPrint.h"

// Writer style of a satellite: the system letter (G01) or the one-character
// system code of the older files (" 01" for G01, "101" for R01).
namespace rSns {
enum { NEWSTYLE = 0, OLDSTYLE = 1 };
inline unsigned short StyleType = NEWSTYLE;
}  // namespace rSns

// 'G' GPS, 'R' GLONASS, 'E' Galileo, 'C' BeiDou, 'S' SBAS, 'J' QZSS, 'I' IRNSS;
// the number (PRN or slot) runs from 1 to 99.  Every way of giving a value
// except the default constructor checks both and ends the run on a bad one.
class rSat {
 public:
  rSat() = default;
  ~rSat() = default;
  rSat(const rSat& other);
  rSat(char S, std::uint16_t NN);

  rSat& operator=(const rSat& other);
  // A three-character code: letter or system code, then two digits; the
  // first digit may be a blank ("G 5").
  rSat& operator=(const char* chs);

  bool operator==(const rSat& other) const;
  // rs[0] is the letter and rs[1], rs[2] the two digits, as written.
  bool operator==(const char* rs) const;
  bool operator!=(const rSat& other) const { return !(*this == other); }
  bool operator>(const rSat& other) const;
  bool operator<(const rSat& other) const;

  bool isGPSSat() const { return iSys == 'G'; }
  bool isGLNSat() const { return iSys == 'R'; }
  bool isSBSSat() const { return iSys == 'S'; }
  bool isGALSat() const { return iSys == 'E'; }
  bool isBDSSat() const { return iSys == 'C'; }
  bool isQZSSat() const { return iSys == 'J'; }
  bool isIRNSat() const { return iSys == 'I'; }

  // Each setter checks what it sets: the letter, the number, or both.
  void Set(char S, std::uint16_t NN);
  void SetISys(char S);
  void SetSPrn(std::uint16_t NN);
  // The system of the setter and the number NN.
  void SetGPSsPrn(std::uint16_t NN) { Set('G', NN); }
  void SetGLNsPrn(std::uint16_t NN) { Set('R', NN); }
  void SetSBSsPrn(std::uint16_t NN) { Set('S', NN); }
  void SetGALsPrn(std::uint16_t NN) { Set('E', NN); }
  void SetBDSsPrn(std::uint16_t NN) { Set('C', NN); }
  void SetQZSsPrn(std::uint16_t NN) { Set('J', NN); }
  void SetIRNsPrn(std::uint16_t NN) { Set('I', NN); }

  char GetISys() const { return iSys; }
  std::uint16_t GetSPrn() const { return sPrn; }

  friend std::ostream& operator<<(std::ostream& out, const rSat& s);

 private:
  void TestSat() const;
  void TestSys() const;
  void TestPrn() const;

  char iSys = 0;
  std::uint16_t sPrn = 0;
};

// By iomlns::PrintType; an empty list writes "\t... UNDEFINED ..." on a line of its own.
std::ostream& operator<<(std::ostream& out, const myList<rSat>& list);
