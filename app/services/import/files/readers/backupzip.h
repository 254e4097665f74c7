#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Recognising this program's own backup archive, so that an import hands it to the restore instead of
// reading it as recipes of another program.
namespace bw::fileimport {

class ZipArchive;

struct BackupZip
{
    // The folder of the backup inside the archive: "" for its root, "name/" for one top folder; a
    // backup at the root wins over one in a folder. Nothing when there is none. Never throws.
    [[nodiscard]] static std::optional<QString> rootOf(const ZipArchive &archive);
    [[nodiscard]] static bool isBackup(const ZipArchive &archive);
    // Whether the bytes are a ZIP archive that is a backup; false for any failure.
    [[nodiscard]] static bool isBackupBytes(const QByteArray &bytes);
    // The same for the file at path, read as a stream: only its directory and the two candidate
    // documents' first bytes are read.
    [[nodiscard]] static bool isBackupFile(const QString &path);
};

} // namespace bw::fileimport
