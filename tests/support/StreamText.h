// A value through its stream operators: the text its writer gives, and the
// value its reader takes from a text.
#pragma once

#include <sstream>
#include <string>

namespace testsupport {

template <class T>
std::string Text(const T& v)
{
  std::ostringstream s;
  s << v;
  return s.str();
}

template <class T>
T Read(const std::string& text)
{
  std::istringstream s(text);
  T v;
  s >> v;
  return v;
}

}  // namespace testsupport
