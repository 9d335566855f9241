// GalleryCaption: a card's file name read back into the day and time it was saved.
#include "sharing/GalleryCaption.h"

#include <array>
#include <string_view>

namespace tirvo {

namespace {

constexpr std::string_view CARD_PREFIX = "tirvo-card-";
constexpr std::string_view CARD_SUFFIX = ".png";
constexpr std::array<const char*, 12> MONTHS = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};

// The number the digits at [at, at + count) spell, or -1 when any is no digit.
int Digits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string TwoDigits(int n) { return {char('0' + n / 10), char('0' + n % 10)}; }

}  // namespace

std::string GalleryCaption(const std::string& fileName) {
  std::string_view name = fileName;
  if (!name.starts_with(CARD_PREFIX) || !name.ends_with(CARD_SUFFIX)) return fileName;
  name = name.substr(CARD_PREFIX.size(), name.size() - CARD_PREFIX.size() - CARD_SUFFIX.size());
  // YYYYMMDD-HHMMSS, then nothing or -N.
  constexpr size_t STAMP = 15;
  const int year = Digits(name, 0, 4), month = Digits(name, 4, 2), day = Digits(name, 6, 2);
  const int hour = Digits(name, 9, 2), minute = Digits(name, 11, 2), second = Digits(name, 13, 2);
  if (name.size() < STAMP || name[8] != '-' || year < 0 || month < 1 || month > 12 || day < 1 || day > 31 ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
    return fileName;
  std::string caption = std::to_string(day) + " " + MONTHS[month - 1] + " " + TwoDigits(hour) + ":" +
                        TwoDigits(minute) + ":" + TwoDigits(second);
  const std::string_view rest = name.substr(STAMP);
  if (rest.empty()) return caption;
  // The N-th card of a second: a small number, no leading zero.
  const int n = rest.size() >= 2 && rest.size() <= 5 && rest[0] == '-' && rest[1] != '0'
                    ? Digits(rest, 1, rest.size() - 1)
                    : -1;
  if (n < 2) return fileName;
  return caption + " (" + std::to_string(n) + ")";
}

}  // namespace tirvo
