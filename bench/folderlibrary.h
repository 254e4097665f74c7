#pragma once

#include "app/database/appdatabase.h"
#include "app/platform/folders.h"
#include "bench/benchlibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bw::bench {

// A library in folders of its own below a temporary folder: a copy of the file copyOf names, whose
// photos stay in that library's own documents folder, or a new empty library when copyOf is empty.
class FolderLibrary
{
public:
    explicit FolderLibrary(const QString &copyOf)
    {
        m_folders = Folders::under(m_base.path());
        (void)m_folders.ensureExist();
        if (!copyOf.isEmpty()) {
            m_ready = copyLibrary(copyOf, QDir(m_folders.documents).filePath(AppDatabase::fileName.toString()));
            m_photoFolder = QFileInfo(copyOf).absolutePath();
        } else {
            m_ready = true;
        }
        m_database = std::make_unique<AppDatabase>(m_folders);
    }

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    // Whether the library is a copy of another file rather than a new one.
    [[nodiscard]] bool copied() const
    {
        return !m_photoFolder.isEmpty();
    }
    // Where the photos its rows name are.
    [[nodiscard]] QString photoFolder() const
    {
        return copied() ? m_photoFolder : m_folders.documents;
    }

protected:
    QTemporaryDir m_base;
    Folders m_folders;
    std::unique_ptr<AppDatabase> m_database;
    QString m_photoFolder;
    bool m_ready = false;
};

} // namespace bw::bench
