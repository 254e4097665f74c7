#pragma once

#include "app/platform/folders.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace bw {

class AppDatabase;
class Preferences;
namespace account {
class AuthNotifier;
}
namespace grocery {
class GroceryService;
}

// Removes what the program keeps on this device outside the library's tables when the user deletes
// the account together with the device's data. The account deletion runs, in this order: the server
// account's deletion (nothing local is touched when it fails), photoPaths while the rows still exist,
// deleteAllUserData (app/database/librarywipes.h), then wipe.
class DeviceDataWiper
{
public:
    struct Dependencies
    {
        Folders folders;
        Preferences &preferences;
        grocery::GroceryService &grocery;
        // Signed out through the state holder, so that every screen sees the account gone.
        account::AuthNotifier &account;
    };

    // Everything given must outlive it.
    explicit DeviceDataWiper(Dependencies dependencies);

    // Every distinct non-empty photo path of the recipes, steps and cookbooks, in that order, read in
    // one database job. A table that cannot be read writes "[Wipe] Could not read photo paths of
    // <table>: <error>" and the others are still read.
    [[nodiscard]] static QCoro::Task<QStringList> photoPaths(AppDatabase &database);

    // Removes, each step in its own guard so that a failure writes one "[Wipe] " line and the next
    // step still runs:
    // 1. the photos: "recipe_images" and the subfolders of "images" the program fills, the given paths
    //    and the files of program photo names directly inside "images" (then "images" itself when it
    //    is left empty), the kept transfer bundle and everything in the temporary folder. Nothing
    //    outside "images" is deleted for a given path, and no link is followed out of a folder;
    // 2. every preference, saved;
    // 3. the grocery link's tokens;
    // 4. the sign-in, and then the account id the library was last bound to.
    // Never fails; the file work runs on the thread pool.
    [[nodiscard]] QCoro::Task<> wipe(QStringList photoPaths);

    // The file step alone, as wipe runs it: the lines it writes, without their "[Wipe] " prefix.
    [[nodiscard]] static QStringList wipeFiles(const Folders &folders, const QStringList &photoPaths);

private:
    Dependencies m_dependencies;
};

} // namespace bw
