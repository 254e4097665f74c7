/*
 * Turns the process's raw command line into UTF-8 arguments, picks a link or file path out of such
 * a list, and checks bytes for strict UTF-8. launchArguments reads the line through the system
 * call table, splits it, drops the program name and converts each remaining part. A conversion
 * that fails gives an empty text rather than an error, so positions in the list stay as they were.
 * Nothing here keeps state between calls.
 */
#include "host/windows/text.h"

#include "host/windows/systemcalls.h"

#include <cstdint>

namespace bw::winhost {

std::string toUtf8(const char16_t *text)
{
    if (text == nullptr) {
        return {};
    }
    const SystemCalls &calls = systemCalls();
    // The query counts the terminator; a failed query answers 0, and one of 1 is the terminator alone, so
    // both are the empty text before any buffer is made.
    const int withTerminator = calls.wideCharToMultiByte(kCodePageUtf8, kErrorOnInvalidChars, text, -1, nullptr, 0);
    if (withTerminator <= 1) {
        return {};
    }
    // With an explicit length the second call writes no terminator, so the buffer can be one byte
    // smaller than the query's answer. For "é" the query answers 3 and the buffer holds 2.
    const auto length = static_cast<int>(std::char_traits<char16_t>::length(text));
    std::string utf8(static_cast<std::size_t>(withTerminator - 1), '\0');
    const int written = calls.wideCharToMultiByte(kCodePageUtf8, kErrorOnInvalidChars, text, length, utf8.data(), static_cast<int>(utf8.size()));
    if (written <= 0) {
        return {};
    }
    utf8.resize(static_cast<std::size_t>(written));
    return utf8;
}

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

std::vector<std::u16string> splitCommandLine(std::u16string_view line)
{
    std::vector<std::u16string> arguments;
    std::size_t at = 0;
    const std::size_t end = line.size();

    // The program name knows no escapes: a quoted one ends at the next quote, a bare one at a blank.
    std::u16string program;
    // After a closing quote the first argument may follow without a blank: "app"x gives app and x.
    // A quote that is never closed takes the rest of the line.
    if (at < end && line[at] == u'"') {
        ++at;
        while (at < end && line[at] != u'"') {
            program += line[at++];
        }
        if (at < end) {
            ++at;
        }
    } else {
        while (at < end && !isBlank(line[at])) {
            program += line[at++];
        }
    }
    // Added even when empty, so the result has at least one element and index 0 is always the
    // program name.
    arguments.push_back(std::move(program));

    while (true) {
        while (at < end && isBlank(line[at])) {
            ++at;
        }
        // Checked after the blanks are skipped, so trailing blanks add no empty argument. An empty
        // pair of quotes does add one.
        if (at >= end) {
            break;
        }
        std::u16string argument;
        bool quoted = false;
        while (at < end) {
            const char16_t c = line[at];
            // A blank inside a quoted part belongs to the argument; if the quote is never closed,
            // the argument runs to the end of the line.
            if (isBlank(c) && !quoted) {
                break;
            }
            if (c == u'\\') {
                // The whole run is counted first, because its meaning depends on whether a quote
                // follows. a\"b gives a"b, while a\\"b c" gives a\b c as one argument.
                std::size_t backslashes = 0;
                while (at < end && line[at] == u'\\') {
                    ++backslashes;
                    ++at;
                }
                if (at < end && line[at] == u'"') {
                    argument.append(backslashes / 2, u'\\');
                    if (backslashes % 2 == 1) {
                        argument += u'"';
                        ++at;
                        continue;
                    }
                    // An even run leaves the quote to open or close a quoted part below.
                } else {
                    argument.append(backslashes, u'\\');
                    continue;
                }
            }
            // Reads the line again instead of using c: after an even run of backslashes c still
            // holds the backslash, while the position has moved on to the quote.
            if (line[at] == u'"') {
                ++at;
                // For example "a""b c" gives a"b and then c, since the doubled quote ends the
                // quoted part and the blank separates again.
                if (quoted && at < end && line[at] == u'"') {
                    // A doubled quote inside a quoted part is one literal quote and closes the part, as
                    // the system's own splitting has it.
                    argument += u'"';
                    ++at;
                    quoted = false;
                    continue;
                }
                quoted = !quoted;
                continue;
            }
            argument += c;
            ++at;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::vector<std::string> launchArguments()
{
    const char16_t *line = systemCalls().commandLine();
    std::vector<std::string> arguments;
    if (line == nullptr) {
        return arguments;
    }
    const std::vector<std::u16string> split = splitCommandLine(line);
    for (std::size_t i = 1; i < split.size(); ++i) {
        arguments.push_back(toUtf8(split[i].c_str()));
    }
    return arguments;
}

namespace {

// Changes ASCII letters only and does not depend on the locale, so bytes of longer UTF-8 sequences
// pass through unchanged.
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares the scheme with its colon in either case, so BRINDLEWICK:x counts; what follows the
// colon is not looked at.
bool isLaunchLink(std::string_view argument)
{
    constexpr std::string_view scheme = "brindlewick:";
    if (argument.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (asciiLower(argument[i]) != scheme[i]) {
            return false;
        }
    }
    return true;
}

// Judges the form alone and never asks the file system. C:\a and \\server are accepted; C:a is
// not, because it depends on the current folder of that drive.
bool isAbsoluteFilePath(std::string_view argument)
{
    const bool drive = argument.size() >= 3 && ((argument[0] >= 'A' && argument[0] <= 'Z') || (argument[0] >= 'a' && argument[0] <= 'z')) && argument[1] == ':'
        && (argument[2] == '\\' || argument[2] == '/');
    const bool share = argument.size() >= 3 && argument[0] == '\\' && argument[1] == '\\' && argument[2] != '\\';
    return drive || share;
}

} // namespace

std::string launchLinkOf(const std::vector<std::string> &arguments)
{
    // The order of the arguments decides, not their kind: a path before a link is the one
    // returned.
    for (const std::string &argument : arguments) {
        if (isLaunchLink(argument) || isAbsoluteFilePath(argument)) {
            return argument;
        }
    }
    return {};
}

bool isStrictUtf8(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[at]);
        std::size_t follow = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // C0 and C1 could only begin overlong forms, and bytes from F5 up only values above the
        // range, so they fall to the refusal below together with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            code = lead & 0x07u;
            least = 0x10000;
        } else {
            return false;
        }
        // The position is below the size here, so the subtraction cannot wrap, and the loop below
        // reads only bytes that exist.
        if (bytes.size() - at - 1 < follow) {
            return false;
        }
        for (std::size_t i = 1; i <= follow; ++i) {
            const auto next = static_cast<std::uint8_t>(bytes[at + i]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // The lead byte alone does not rule these out: E0 80 AF decodes to 2F, below 800, and F4
        // 90 80 80 to 110000.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        at += follow + 1;
    }
    return true;
}

} // namespace bw::winhost
