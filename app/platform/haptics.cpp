/*
 * Accepts each haptic request and does nothing, so callers need no check.
 */
#include "app/platform/haptics.h"

namespace bw {

void NoHaptics::selectionClick()
{
}

void NoHaptics::lightImpact()
{
}

void NoHaptics::mediumImpact()
{
}

void NoHaptics::heavyImpact()
{
}

} // namespace bw

#include "moc_haptics.cpp"
