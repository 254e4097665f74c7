#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// How the add-recipe sheet reads what the user pasted or picked before anything is fetched or parsed:
// the first link in a text, whether a text is a web address the import may follow, which picked files
// this desktop build refuses, and a pasted JSON block without its Markdown fence. Pure functions.
namespace bw::newrecipe {

// The first http(s) link in the text without the sentence punctuation after it; a trailing ")" stays
// only while it closes a "(" of the link. Nothing when the text holds no link.
[[nodiscard]] std::optional<QString> linkIn(const QString &text);

// The text with every link replaced by one space, trimmed: what was written around the links.
[[nodiscard]] QString textAroundLinks(const QString &text);

// The web address the text is, "https://" put in front when it names no scheme, in the URI parser's
// encoded form; nothing for another scheme, a line break, a host without a dot or with "%", and a host
// that isBlockedHost refuses.
[[nodiscard]] std::optional<QString> normalizeAndValidateUrl(const QString &text);

// A host that points into the user's own machine or network: local names, every IPv6 literal and the
// loopback, private, link-local, shared and multicast IPv4 ranges, in any numeric form a resolver reads
// ("127.1", "0177.0.0.1", "0x7f.0.0.1"). The HTTP client checks the resolved addresses again; this test
// only refuses such a link before anything is sent.
[[nodiscard]] bool isBlockedHost(const QString &host);

// The kinds of picked file that the desktop build cannot read.
enum class FileKind { Pdf, Photo };

// By the name's extension, compared in lower case.
[[nodiscard]] std::optional<FileKind> kindOfName(const QString &fileName);
// By the first bytes of the file (at most 16 are looked at); a test needs all its bytes inside the head.
[[nodiscard]] std::optional<FileKind> kindOf(QByteArrayView head);

// A pasted block trimmed and, when it starts with three backticks, without its opening fence (with an
// optional language word) and its closing one.
[[nodiscard]] QString withoutCodeFence(const QString &text);

// The trim set of pasted text: JavaScript's white space, and U+0085.
[[nodiscard]] QString trimmedInput(const QString &text);

} // namespace bw::newrecipe
