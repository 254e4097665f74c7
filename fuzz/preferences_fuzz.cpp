// The preferences file as the program finds it at start: read, every value given back, and one
// change saved, which writes back the entries the store could not read.

#include "app/platform/filepreferences.h"
#include "fuzz/fuzztarget.h"
#include "tests/support/platform/fakeclock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static bw::FakeClock clock;
    bw::fuzz::check(folder.isValid());
    const QString path = folder.filePath(u"preferences.json"_s);
    {
        QFile file(path);
        bw::fuzz::check(
            file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    {
        bw::FilePreferences preferences(path, clock);
        for (const QString &key : preferences.keys()) {
            [[maybe_unused]] const std::optional<bw::PreferenceValue> value = preferences.value(key);
        }
        preferences.setBoolean(u"fuzz.touched"_s, true);
        [[maybe_unused]] const bool saved = preferences.flush();
    }
    // A damaged file is moved aside; the next run starts from an empty folder.
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    return 0;
}
