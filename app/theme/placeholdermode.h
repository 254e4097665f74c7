#pragma once

#include "app/theme/membernames.h"

#include <QStringView>

#include <array>

namespace bw {

// How a recipe or cookbook without a picture of its own is drawn.
enum class PlaceholderImageMode {
    // The colour theme's banner picture.
    Theme,
    // The picture shipped for recipes or for cookbooks.
    Custom,
    // A gradient in the colour theme's own colours.
    Gradient,
};

template<>
struct MemberNames<PlaceholderImageMode>
{
    static constexpr std::array<QStringView, 3> names { u"theme", u"custom", u"gradient" };
};

} // namespace bw
