// Gallery captions: the game's card names become their day and time, anything else stays itself.
#include "sharing/GalleryCaption.h"

#include <gtest/gtest.h>

namespace tirvo {
namespace {

// Checks, row by row, that a name of the exact form tirvo-card-YYYYMMDD-HHMMSS.png, with or
// without a copy number, becomes a short caption, and that a name off that form comes back
// unchanged.
TEST(GalleryCaption, CardNamesShowTheirDayAndTimeOtherNamesStayWhole) {
  struct Case {
    const char* name;
    const char* caption;
  };
  for (const Case c : {
           // The year is dropped, the day loses its leading zero and the time keeps both digits:
           // 20270101 with 000000 gives 1 jan 00:00:00. A second of 60 passes, while month 13 and
           // day 00 do not. Copy number 2 is taken, but 1 and 02 are refused.
           Case{"tirvo-card-20261224-163905.png", "24 dec 16:39:05"},
           Case{"tirvo-card-20270101-000000.png", "1 jan 00:00:00"},
           Case{"tirvo-card-20261224-163905-2.png", "24 dec 16:39:05 (2)"},
           Case{"tirvo-card-20261224-235960-9999.png", "24 dec 23:59:60 (9999)"},
           // Not what the game writes: shown as they are.
           Case{"tirvo-card-20261324-163905.png", "tirvo-card-20261324-163905.png"},
           Case{"tirvo-card-20261200-163905.png", "tirvo-card-20261200-163905.png"},
           Case{"tirvo-card-20261224-246005.png", "tirvo-card-20261224-246005.png"},
           Case{"tirvo-card-20261224_163905.png", "tirvo-card-20261224_163905.png"},
           Case{"tirvo-card-20261224-16390.png", "tirvo-card-20261224-16390.png"},
           Case{"tirvo-card-20261224-163905-1.png", "tirvo-card-20261224-163905-1.png"},
           Case{"tirvo-card-20261224-163905-02.png", "tirvo-card-20261224-163905-02.png"},
           Case{"tirvo-card-20261224-163905-x.png", "tirvo-card-20261224-163905-x.png"},
           Case{"tirvo-card-20261224-163905.jpg", "tirvo-card-20261224-163905.jpg"},
           Case{"tirvo-card-3.png", "tirvo-card-3.png"},
           Case{"tirvo-card-.png", "tirvo-card-.png"},
           Case{"IMG_20261224_163905.jpg", "IMG_20261224_163905.jpg"},
           Case{"", ""},
       }) {
    EXPECT_EQ(GalleryCaption(c.name), c.caption) << c.name;
  }
}

}  // namespace
}  // namespace tirvo
