#pragma once
// Where the main window opens: an origin and a size in units of 96 DPI, scaled to the DPI of the monitor
// that holds the origin.

namespace bw::winhost {

struct WindowPlacement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

inline constexpr WindowPlacement kMainWindowPlacement { 10, 10, 1280, 800 };
// The smallest the window may be made, in physical pixels whatever the DPI.
inline constexpr int kMinimumTrackWidth = 400;
inline constexpr int kMinimumTrackHeight = 600;

// Each coordinate times dpi / 96.0 in double precision, truncated toward zero.
WindowPlacement scaledPlacement(const WindowPlacement &logical, unsigned dpi);

} // namespace bw::winhost
