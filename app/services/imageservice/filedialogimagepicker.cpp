#include "app/services/imageservice/filedialogimagepicker.h"

#include "app/platform/filechooser.h"
#include "app/services/imageservice/imageencoding.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QSaveFile>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw::images {

namespace {

// A picked photo larger than this is refused unread: no camera writes one, and it would be held in
// memory whole while it decodes.
constexpr qint64 maxPickedFileBytes = 256 * 1024 * 1024;

// Run on the thread pool: read the chosen file, re-encode it into the bounds and store it.
ImagePick encodePick(const QString &source, const QString &scratchFolder, QSize bounds, int quality)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        return { std::nullopt, u"cannot read "_s + source + u": "_s + file.errorString() };
    }
    if (file.size() > maxPickedFileBytes) {
        return { std::nullopt, u"the chosen file is larger than "_s + QString::number(maxPickedFileBytes) + u" bytes: "_s + source };
    }
    const QByteArray bytes = file.readAll();
    const EncodeResult encoded = decodeFitJpegNow(bytes, quality, bounds);
    if (!encoded.jpeg) {
        return { std::nullopt,
            u"the chosen file is not a readable picture: "_s + source + (encoded.error.isEmpty() ? QString() : u" ("_s + encoded.error + u')') };
    }
    if (!QDir().mkpath(scratchFolder)) {
        return { std::nullopt, u"cannot create the folder "_s + scratchFolder };
    }
    const QString target = scratchFolder + u"/pick_"_s + QUuid::createUuid().toString(QUuid::Id128) + u".jpg"_s;
    // Written under a temporary name and renamed into place: a broken write leaves nothing behind.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(*encoded.jpeg) != encoded.jpeg->size() || !out.commit()) {
        return { std::nullopt, u"cannot write "_s + target + u": "_s + out.errorString() };
    }
    return { target, {} };
}

} // namespace

FileDialogImagePicker::FileDialogImagePicker(FileChooser &chooser, QString temporaryFolder)
    : m_chooser(chooser), m_scratchFolder(std::move(temporaryFolder) + u"/picked_photos"_s)
{
}

QCoro::Task<ImagePick> FileDialogImagePicker::pickImage(int maxWidth, int maxHeight, int quality)
{
    const QStringList photoTypes { u"image/*"_s };
    const FileChoice choice = co_await m_chooser.chooseFile(QString(), photoTypes);
    if (!choice.path) {
        co_return ImagePick { std::nullopt, choice.error };
    }
    // Everything the pool needs is copied: the picker may be gone when it answers.
    QFuture<ImagePick> encoding
        = QtConcurrent::run([source = *choice.path, folder = m_scratchFolder, bounds = QSize(maxWidth, maxHeight), q = std::clamp(quality, 1, 100)] {
              return encodePick(source, folder, bounds, q);
          });
    co_return co_await encoding;
}

} // namespace bw::images
