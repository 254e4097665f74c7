#include "app/platform/launchitems.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace bw::launchitems {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A scheme as URLs write it, of two letters or more so that a drive letter of a path is not one.
bool hasScheme(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 2 || !isAsciiLetter(text.front())) {
        return false;
    }
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = text[i];
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.') {
            return false;
        }
    }
    return true;
}

} // namespace

QString itemOfArgument(const QString &argument, const QString &workingFolder)
{
    if (argument.isEmpty() || hasScheme(argument)) {
        return argument;
    }
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument))).toString(QUrl::FullyEncoded);
}

QStringList itemsOfArguments(const QStringList &arguments, const QString &workingFolder)
{
    QStringList items;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // An option, not an item: the program has none but the service flag, and a file of the working
        // folder whose name begins with "-" is named "./-..." by whoever means it.
        if (arguments[i].startsWith(u'-')) {
            continue;
        }
        items.append(itemOfArgument(arguments[i], workingFolder));
    }
    return items;
}

bool isServiceStart(const QStringList &arguments)
{
    return arguments.size() > 1 && arguments[1] == serviceFlag;
}

QUrl linkOfItem(const QString &item)
{
    return QUrl(item, QUrl::StrictMode);
}

QString refusalOf(const QString &item)
{
    if (item.size() > maximumItemBytes || item.toUtf8().size() > maximumItemBytes) {
        return u"refused an item of more than 1 MiB"_s;
    }
    return {};
}

} // namespace bw::launchitems
