// Decimals as programs write them, [-]digits[.digits], of every length up
// to a bound: for checks that a reader takes each as a general parse does.
#pragma once
#include <random>
#include <string>
#include <vector>

namespace corvid_test {

// count decimals of 1 to most_digits digits, some of them decimals, half
// of them negative; the same ones for the same seed.
inline std::vector<std::string> random_decimals(unsigned seed, int count, int most_digits) {
  std::mt19937_64 random(seed);
  std::vector<std::string> numbers;
  numbers.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int digits = 1 + static_cast<int>(random() % static_cast<unsigned>(most_digits));
    const int decimals = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    std::string number = random() % 2 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == digits - decimals) number += '.';
      number += static_cast<char>('0' + random() % 10);
    }
    numbers.push_back(number);
  }
  return numbers;
}

}  // namespace corvid_test
