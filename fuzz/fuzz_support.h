// Shared by the fuzz targets: taking the fuzz bytes apart into numbers and
// texts, and a check that stops the run with a message (libFuzzer keeps the
// input that did it; the replay names the file).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace fuzz_support {

// The same bytes give the same values under libFuzzer and in the replay, so
// a saved input means the same to both. Numbers come from the end of the
// input and texts from its front, so that a mutation of one part seldom
// shifts the other.
class Input {
 public:
  Input(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_front(0), m_back(size) {}

  size_t remaining_bytes() const { return m_back - m_front; }

  // A number of [min, max]: as many bytes as the range needs, the first one
  // highest; min when the input is used up.
  template <typename T>
  T ConsumeIntegralInRange(T min, T max) {
    static_assert(std::is_integral_v<T>);
    if (max <= min) return min;
    const uint64_t range = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    uint64_t value = 0;
    for (uint64_t covered = 0; covered < range && m_back > m_front; covered = (covered << 8) | 0xFF)
      value = (value << 8) | m_bytes[--m_back];
    if (range != std::numeric_limits<uint64_t>::max()) value %= range + 1;
    return static_cast<T>(static_cast<uint64_t>(min) + value);
  }
  template <typename T>
  T ConsumeIntegral() {
    return ConsumeIntegralInRange<T>(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  }
  bool ConsumeBool() { return ConsumeIntegralInRange<uint8_t>(0, 1) == 1; }

  // Up to maxLength bytes from the front, the length a number of its own.
  std::string ConsumeRandomLengthString(size_t maxLength) {
    const size_t wanted = ConsumeIntegralInRange<size_t>(0, maxLength);  // before what remains is counted
    const size_t length = std::min(wanted, remaining_bytes());
    std::string text(reinterpret_cast<const char*>(m_bytes + m_front), length);
    m_front += length;
    return text;
  }
  std::string ConsumeRemainingBytesAsString() {
    std::string text(reinterpret_cast<const char*>(m_bytes + m_front), remaining_bytes());
    m_front = m_back;
    return text;
  }

 private:
  const uint8_t* m_bytes;
  size_t m_front, m_back;
};

// UTF-16 code units, any of them.
inline std::wstring WideText(Input& data, size_t maxUnits) {
  std::wstring text;
  const size_t n = data.ConsumeIntegralInRange<size_t>(0, maxUnits);
  for (size_t i = 0; i < n && data.remaining_bytes() >= 2; ++i) text += static_cast<wchar_t>(data.ConsumeIntegral<uint16_t>());
  return text;
}

// Characters from a small alphabet, so that the fuzzer hits the interesting
// ones (separators, quotes, spaces, Japanese, line breaks) often.
inline std::wstring TextFrom(Input& data, const std::wstring& alphabet, size_t maxLength) {
  std::wstring text;
  const size_t n = data.ConsumeIntegralInRange<size_t>(0, maxLength);
  for (size_t i = 0; i < n && data.remaining_bytes() > 0; ++i)
    text += alphabet[data.ConsumeIntegralInRange<size_t>(0, alphabet.size() - 1)];
  return text;
}

inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz_support

// The targets take their bytes apart with this, under the name libFuzzer's
// own helper has.
using FuzzedDataProvider = fuzz_support::Input;
