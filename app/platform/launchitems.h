#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace bw {

// What a start of the program is given and hands on: its links and files, each as one text. A
// later start sends them to the running program, which takes them through the same road as the
// first start's own.
namespace launchitems {

// No link a browser hands over and no path comes near this; a longer item is refused by name.
inline constexpr qsizetype maximumItemBytes = 1024 * 1024;
// More than any file manager opens at once; a hand-over of more is refused whole.
inline constexpr qsizetype maximumItems = 64;
// The flag of a start by D-Bus activation: the program waits for the call that activated it instead
// of reading arguments.
inline constexpr QStringView serviceFlag = u"--gapplication-service";

// The item as the running program is to read it: a text with a scheme (a link, a "file:" URI) as it
// is, anything else as a path made absolute against the working folder and written as a "file:" URI.
[[nodiscard]] QString itemOfArgument(const QString &argument, const QString &workingFolder);
// The items of a start's arguments: the program's name first and every option (an argument beginning
// with "-", the service flag among them) skipped.
[[nodiscard]] QStringList itemsOfArguments(const QStringList &arguments, const QString &workingFolder);
// Whether the start was made by D-Bus activation.
[[nodiscard]] bool isServiceStart(const QStringList &arguments);
// The link an item stands for; one that does not parse strictly is an invalid URL, which nothing
// routes and the dispatcher logs as dropped.
[[nodiscard]] QUrl linkOfItem(const QString &item);
// Why the item cannot be taken, or an empty text when it can: the refusal names the rule.
[[nodiscard]] QString refusalOf(const QString &item);

} // namespace launchitems

} // namespace bw
