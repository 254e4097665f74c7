#pragma once
// The texts the host hands on: the command line split into arguments, the arguments in UTF-8 for the
// engine, the launch link a later start sends, and the check the running instance makes of what it is
// sent.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bw::winhost {

// The UTF-8 form of a zero-terminated UTF-16 text, through WideCharToMultiByte with invalid characters
// refused. An absent text, one that is not valid UTF-16 (an unpaired surrogate), a length query that
// fails and a conversion that fails all give the empty text.
std::string toUtf8(const char16_t *text);

// Splits a command line as CommandLineToArgvW does: the program name first, up to the next quote when it
// starts with one and to the next blank otherwise, with no escapes; then arguments separated by blanks
// and tabs, where 2n backslashes before a quote give n backslashes and open or close a quoted part,
// 2n + 1 give n backslashes and a literal quote, other backslashes stand for themselves, and inside a
// quoted part a quote right after the closing one is a literal quote.
std::vector<std::u16string> splitCommandLine(std::u16string_view commandLine);

// The process's arguments after the program name, each in UTF-8; one that cannot be converted stays in
// its place as an empty text.
std::vector<std::string> launchArguments();

// What a later start sends the running instance: its first argument that is a "brindlewick:" link or an
// absolute file path, or the empty text, which only brings the window forward.
std::string launchLinkOf(const std::vector<std::string> &arguments);

// The most a sent link may hold.
inline constexpr std::size_t kMaximumLinkBytes = 1024 * 1024;

// Whether bytes are UTF-8 that decodes strictly: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short.
bool isStrictUtf8(std::string_view bytes);

} // namespace bw::winhost
