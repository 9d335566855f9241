// The view every screen is laid out in, in logical units: a portrait phone.
#pragma once

namespace tirvo {

inline constexpr int APP_VIEW_W = 320;
inline constexpr int APP_VIEW_H = 568;

}  // namespace tirvo
