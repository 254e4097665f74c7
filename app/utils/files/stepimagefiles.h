#pragma once

#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

namespace bw {

// The folder of step photos: documents / "images" / "steps".
[[nodiscard]] QString stepImagesDir(const QString &documents);

// Whether the path lies inside the step photo folder of the documents folder (at any depth).
[[nodiscard]] bool isKeptStepImage(const QString &path, const QString &documents);

// The file name of a step photo before any clash: "step_" + recipe id + "_" + microseconds + the
// source's extension. The id and the extension come from outside (sync, restore, import), so any
// character but letters, digits, "_" and "-" (and the extension's leading ".") becomes "_"; an ordinary
// id keeps its exact name, and no id can lead out of the folder.
[[nodiscard]] QString stepImageFileName(QStringView recipeId, qint64 micros, QStringView sourcePath, int clash = 0);

// Stores a step photo of the recipe as a copy in the step photo folder and answers its path. Without
// force, a source that lies in the folder already is answered unchanged. The name takes the time of the
// given time (microseconds since the epoch, the clock's when called); on a clash "_1", "_2", … is added
// before the extension. The copy runs on the thread pool; any failure answers the source path unchanged.
[[nodiscard]] QCoro::Task<QString> keepStepImage(QString sourcePath, bool forceCopy, QString documents, QString recipeId, qint64 micros);

} // namespace bw
