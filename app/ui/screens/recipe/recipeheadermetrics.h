#pragma once

#include <QColor>

// The recipe header's sizes and fades as functions of the height it is laid out at, for its two forms:
// the touch form of a narrow window and the desktop form of a wide window or an embedded pane.
namespace bw::recipeheader {

inline constexpr double toolbarHeight = 56;

// The touch form applies in a window without the expanded sidebar, unless the screen is embedded.
[[nodiscard]] bool usesTouchForm(bool expandedSidebar, bool embedded);

// Touch form: expanded to 0.8 of the window's width, within 240..360, below the top inset.
[[nodiscard]] double touchExpandedHeight(double windowWidth);
// The chrome's opacity at a height: 0 until 60 % of the collapse, 1 when collapsed.
[[nodiscard]] double touchChromeOpacity(double windowWidth, double topInset, double height);
// The bottom hairline shows once the chrome is nearly opaque.
[[nodiscard]] bool touchShowsHairline(double chromeOpacity);

// Desktop form: 220 with the expanded sidebar, 300 for an embedded screen in a narrower window.
[[nodiscard]] double desktopExpandedHeight(bool expandedSidebar);
// The collapsed title's opacity at a height: from half of the collapse, over 40 % of it.
[[nodiscard]] double desktopTitleOpacity(double expandedHeight, double topInset, double height);

// Where the hero background lies in a header laid out at a height, and how high it is. The desktop
// form's background collapses with a parallax: it slides up by a quarter of the collapse, so it moves
// slower than the content. Pulled beyond its expanded height (a drag past the top of the content),
// either form's background grows with the header and, cropped to fill it, zooms in.
struct HeroBackground
{
    double y = 0;
    double height = 0;

    friend bool operator==(const HeroBackground &, const HeroBackground &) = default;
};

[[nodiscard]] HeroBackground heroBackground(bool parallax, double expandedHeight, double collapsedHeight, double height);

// A touch header button's fill and icon colour at a chrome opacity: from black at 32 % and white over
// the photo to the background (transparent) and the text colour on the opaque chrome.
[[nodiscard]] QColor heroButtonFill(const QColor &background, double chromeOpacity);
[[nodiscard]] QColor heroButtonIcon(const QColor &text, double chromeOpacity);

} // namespace bw::recipeheader
