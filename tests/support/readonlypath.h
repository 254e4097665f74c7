#pragma once

#include <QFileDevice>
#include <QString>

namespace bw::test {

// Makes a file or a folder read-only for this program, as a read-only file, folder or disk is, for as
// long as the object lives. For a user it takes the write permissions away. Root writes whatever the
// permissions say, so for root it mounts the path again read-only over itself, in a mount namespace of
// the calling thread's own: the threads it starts from then on (a database's worker among them) see the
// path read-only, nothing outside the program does, and the mount goes with the object or the program.
class ReadOnlyPath
{
public:
    explicit ReadOnlyPath(QString path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath &) = delete;
    ReadOnlyPath &operator=(const ReadOnlyPath &) = delete;

    // False when the path could not be made read-only (root without the right to mount); why is in
    // error().
    [[nodiscard]] bool isReadOnly() const
    {
        return m_error.isEmpty();
    }
    [[nodiscard]] const QString &error() const
    {
        return m_error;
    }

private:
    QString m_path;
    bool m_mounted = false;
    QFileDevice::Permissions m_permissions;
    QString m_error;
};

} // namespace bw::test
