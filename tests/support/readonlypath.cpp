/*
 * Makes a path read-only by one of two ways, chosen by the effective user, and undoes it in the
 * destructor.
 */
#include "tests/support/readonlypath.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// Reads errno, so it must be called straight after the system call that failed.
QString failure(const char *what)
{
    return QString::fromLatin1(what) + u": "_s + QString::fromLocal8Bit(std::strerror(errno));
}

// The calling thread's own mount namespace, whose mounts reach no other: made once per thread.
QString enterOwnMountNamespace()
{
    // Kept per thread because unshare() moves just the calling thread to a new mount namespace. It
    // is set after both steps succeed, so a failed attempt is tried again by the next object.
    thread_local bool entered = false;
    if (entered) {
        return {};
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        return failure("unshare");
    }
    // A new namespace may still share mount events with the old one; making all mounts private
    // keeps the later read-only mount from spreading outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return failure("mount --make-rprivate /");
    }
    entered = true;
    return {};
}

} // namespace

// The member m_path is declared before m_permissions and so is ready when the permissions are read
// from it.
ReadOnlyPath::ReadOnlyPath(QString path) : m_path(std::move(path)), m_permissions(QFile::permissions(m_path))
{
    if (::geteuid() != 0) {
        const QFileDevice::Permissions writing = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        if (!QFile::setPermissions(m_path, m_permissions & ~writing)) {
            m_error = u"cannot take the write permissions of "_s + m_path;
        }
        return;
    }
    m_error = enterOwnMountNamespace();
    if (!m_error.isEmpty()) {
        return;
    }
    const QByteArray name = QFile::encodeName(m_path);
    if (::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_error = failure("mount --bind");
        return;
    }
    // Set before the remount, so the destructor detaches the bind mount even if the next step
    // fails.
    m_mounted = true;
    // Linux does not apply the read-only flag while making a plain bind mount, so a second call
    // sets it.
    if (::mount(nullptr, name.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        m_error = failure("mount -o remount,bind,ro");
    }
}

ReadOnlyPath::~ReadOnlyPath()
{
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    } else if (::geteuid() != 0) {
        QFile::setPermissions(m_path, m_permissions);
    }
}

} // namespace bw::test
