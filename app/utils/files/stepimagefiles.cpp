/*
 * Keeps step photos by copying them into one folder under names built from the recipe id, a time
 * and the source's extension. keepStepImage() decides whether a copy is needed and sends the work
 * to the thread pool, where copyUnderFreeName() tries names until one can be created. Outside text
 * passes through nameSafe() before it enters a name, and liesInside() checks the finished path
 * again. A failed copy travels back as an empty string, which keepStepImage() exchanges for the
 * source path.
 */
#include "app/utils/files/stepimagefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

QString nameSafe(QStringView text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        safe.append(isNameCharacter(c) ? c : u'_');
    }
    return safe;
}

// The extension of the source's file name with its dot, as in "photo.jpg"; empty for "photo" and for
// a name that is only an extension, such as ".jpg".
QStringView extensionOf(QStringView path)
{
    // Without a separator both searches give -1, so the name starts at 0.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QStringView name = path.sliced(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) {
        return {};
    }
    return name.sliced(dot);
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool liesInside(const QString &path, const QString &folder)
{
    const QString inner = cleanAbsolute(path);
    const QString outer = cleanAbsolute(folder);
    // The slash test keeps out siblings: for the folder "/d/images/steps", the path
    // "/d/images/steps2/a.jpg" has "2" where "/" must stand. The folder itself does not count as
    // inside.
    return inner.size() > outer.size() + 1 && inner.startsWith(outer) && inner.at(outer.size()) == u'/';
}

// Copies the source into a name of its own in the folder. Each candidate is created exclusively, so two
// copies made at once can never take the same name. Empty on any failure, leaving nothing behind.
QString copyUnderFreeName(const QString &sourcePath, const QString &folder, const QString &recipeId, qint64 micros)
{
    if (!QDir().mkpath(folder)) {
        return {};
    }
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (int clash = 0;; ++clash) {
        const QString target = folder + u'/' + stepImageFileName(recipeId, micros, sourcePath, clash);
        if (!liesInside(target, folder)) {
            return {};
        }
        QFile copy(target);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name moves on to the next clash number; any other failure to open ends the
            // search, which has no other limit.
            if (QFileInfo::exists(target)) {
                continue;
            }
            return {};
        }
        constexpr qint64 chunk = 256 * 1024;
        bool written = true;
        while (!source.atEnd()) {
            const QByteArray bytes = source.read(chunk);
            if (bytes.isEmpty() && source.error() != QFileDevice::NoError) {
                written = false;
                break;
            }
            if (copy.write(bytes) != bytes.size()) {
                written = false;
                break;
            }
        }
        // flush() brings out write errors still held back by the buffer. The partial copy is then
        // removed, which also frees its name.
        if (!written || !copy.flush()) {
            copy.close();
            copy.remove();
            return {};
        }
        return target;
    }
}

} // namespace

QString stepImagesDir(const QString &documents)
{
    return documents + u"/images/steps"_s;
}

bool isKeptStepImage(const QString &path, const QString &documents)
{
    return !path.isEmpty() && liesInside(path, stepImagesDir(documents));
}

QString stepImageFileName(QStringView recipeId, qint64 micros, QStringView sourcePath, int clash)
{
    const QStringView extension = extensionOf(sourcePath);
    QString name = u"step_"_s + nameSafe(recipeId) + u'_' + QString::number(micros);
    if (clash > 0) {
        name += u'_' + QString::number(clash);
    }
    if (!extension.isEmpty()) {
        // The dot is cut off first, since nameSafe() would turn it into "_". Id "a/b", micros 5,
        // source "x.jpg" and clash 2 give "step_a_b_5_2.jpg".
        name += u'.' + nameSafe(extension.sliced(1));
    }
    return name;
}

// The strings are taken by value because the coroutine still needs them after it has suspended.
QCoro::Task<QString> keepStepImage(QString sourcePath, bool forceCopy, QString documents, QString recipeId, qint64 micros)
{
    if (!forceCopy && isKeptStepImage(sourcePath, documents)) {
        co_return sourcePath;
    }
    const QString folder = stepImagesDir(documents);
    const QString kept = co_await QtConcurrent::run(copyUnderFreeName, sourcePath, folder, recipeId, micros);
    co_return kept.isEmpty() ? sourcePath : kept;
}

} // namespace bw
