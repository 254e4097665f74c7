#pragma once

#include "app/platform/folders.h"

#include <QTemporaryDir>

namespace bw::test {

// A fresh, empty set of application folders below one temporary folder, removed with the object.
class TestFolders
{
public:
    TestFolders();

    [[nodiscard]] const Folders &folders() const
    {
        return m_folders;
    }
    [[nodiscard]] QString base() const
    {
        return m_base.path();
    }
    // A path below the base folder, for files a test makes itself.
    [[nodiscard]] QString path(const QString &relative) const
    {
        return m_base.filePath(relative);
    }

private:
    QTemporaryDir m_base;
    Folders m_folders;
};

} // namespace bw::test
