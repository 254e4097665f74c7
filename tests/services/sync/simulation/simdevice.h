#pragma once

#include "app/database/appdatabase.h"
#include "app/services/collab/collabservice.h"
#include "app/services/http/httpclient.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace bw::test {

class FakeBackend;

// What survives a device's death: its folder (with the library file in it) and a copy of its
// preferences, taken together at one moment.
struct DeviceSnapshot
{
    QString libraryCopy;
    QList<std::pair<QString, PreferenceValue>> preferences;
};

// One device of the simulation as the program builds it: its own folder and library file with its own
// database worker, its preferences, its secure store and signed-in account service, its clock (the
// server's moved by the device's skew) and client through the test guard, and the sync service with
// the steps that exist, the collaboration over its preferences with the exchange of shared lists
// attached as the program attaches it, and, when asked for, the pantry with its sync as the run's side
// step and the side steps of shared cookbooks (the push of edits made in them, the family pull). The stack can be torn down and rebuilt over the same folder,
// as a program that was killed and started again.
class SimDevice
{
public:
    SimDevice(FakeBackend &backend, QString name, QString userId, QString token, qint64 skewMillis);
    ~SimDevice();

    SimDevice(const SimDevice &) = delete;
    SimDevice &operator=(const SimDevice &) = delete;

    [[nodiscard]] const QString &name() const
    {
        return m_name;
    }
    [[nodiscard]] const QString &userId() const
    {
        return m_userId;
    }
    [[nodiscard]] const QString &token() const
    {
        return m_token;
    }
    [[nodiscard]] qint64 skewMillis() const
    {
        return m_skewMillis;
    }
    [[nodiscard]] AppDatabase &database();
    [[nodiscard]] sync::SyncService &service();
    [[nodiscard]] collab::CollabService &collab();
    // None until the pantry is on.
    [[nodiscard]] PantryService *pantry();
    // Builds the stack again with the pantry and its sync step, over the same library and preferences.
    void enablePantry();
    // Builds the stack again with the push of edits in shared cookbooks (unless left out) and the
    // family pull as the run's side steps, over the same library and preferences.
    void enableSharedCookbooks(bool withPush = true);
    [[nodiscard]] MemoryPreferences &preferences()
    {
        return m_preferences;
    }
    [[nodiscard]] FakeClock &clock()
    {
        return m_clock;
    }
    [[nodiscard]] QString libraryPath() const
    {
        return m_folders.path(QStringLiteral("library.sqlite"));
    }
    // The documents folder, whose "images" holds the photos added on this device.
    [[nodiscard]] QString documents() const
    {
        return m_folders.folders().documents;
    }

    void setSkew(qint64 skewMillis)
    {
        m_skewMillis = skewMillis;
    }
    // The device's time: the server's moved by the skew.
    void followServerTime(const QDateTime &serverTime);

    // Copies the library file, as it stands, to the snapshot with SQLite's backup (the file runs with
    // a write-ahead log, so a plain file copy would be wrong), and the preferences with it. Called
    // while the device's run waits for an answer, when its worker runs no job.
    void takeSnapshot(DeviceSnapshot &snapshot, int number);
    // Ends the stack as a kill would (nothing more is written), puts the library file and the
    // preferences back to the snapshot and builds the stack again over them.
    void restartFrom(const DeviceSnapshot &snapshot);

private:
    struct Stack;
    void build();

    FakeBackend &m_backend;
    QString m_name;
    QString m_userId;
    QString m_token;
    qint64 m_skewMillis;
    bool m_withPantry = false;
    bool m_withSharedCookbooks = false;
    bool m_withSharedPush = false;
    TestFolders m_folders;
    FakeClock m_clock;
    MemoryPreferences m_preferences;
    std::unique_ptr<Stack> m_stack;
};

} // namespace bw::test
