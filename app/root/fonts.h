#pragma once

namespace bw {

// Makes the typefaces the program carries under "assets/fonts/" (Fraunces, Cormorant Garamond and
// Uncial Antiqua) known to the text renderer, so that they show without a network; a file that cannot
// be loaded writes a diagnostic line. Needs the application object.
void registerBundledFonts();

} // namespace bw
