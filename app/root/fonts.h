#pragma once

namespace bw {

// Makes the typefaces the program's screens use under "assets/fonts/" (Fraunces, Cormorant Garamond
// and Uncial Antiqua) known to the text renderer, so that they show without a network; a file that
// cannot be loaded writes a diagnostic line. The faces of the printed documents stay out: they come in
// with the first document. Needs the application object.
void registerBundledFonts();

} // namespace bw
