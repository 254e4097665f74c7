#pragma once

#include <QString>

namespace bw {

// The three folders the application writes to. The composition root takes the user's standard
// folders; tests hand in folders of their own, so no test touches the user's files.
struct Folders
{
    // The user's data: the database file and the photo folders.
    QString documents;
    // The application's own state: the preferences file.
    QString support;
    // Files that may vanish between runs: downloaded photos and scratch files.
    QString temporary;

    // The per-user standard locations for this application (below the XDG documents, data and cache folders).
    [[nodiscard]] static Folders standard();
    // documents, support and temporary as subfolders of one base folder.
    [[nodiscard]] static Folders under(const QString &base);

    // Creates any of the three folders that does not exist yet; false when one cannot be created.
    [[nodiscard]] bool ensureExist() const;

    friend bool operator==(const Folders &, const Folders &) = default;
};

} // namespace bw
