#pragma once

#include "app/platform/clock.h"
#include "app/platform/folders.h"
#include "app/platform/preferences.h"

#include <QByteArray>
#include <QMap>

#include <memory>
#include <optional>

namespace bw {

// Preferences kept in one JSON file, which holds every value's type as it is: texts, yes/no values,
// whole numbers (written as digits alone), reals (always with a decimal point or an exponent) and lists
// of texts.
//
// The file is read once, on construction; reads are then served from memory. Every change takes effect
// in memory at once and is saved on a background thread: changes in quick succession are saved together,
// one save never overwrites a newer one, and each save replaces the file in one step, so a crash leaves
// either the old file or the new one. A batch (setValues) goes into one save, and its task ends with
// that save's result.
//
// Nothing the file held is lost. A file that cannot be read, is larger than maximumFileBytes, is not
// JSON, nests lists or objects deeper than parseJson allows or does not hold an object is renamed to
// "<file>.damaged-<UTC time>" and the store starts empty. An entry the store cannot give back
// as one of its types (null, an object, a list with something other than texts, a whole number from 2^63
// to 2^64 - 1) is left out of reading but written back as it was on every save, until that key is set,
// removed or the store cleared. Each of these cases writes a diagnostic line. (A whole number outside
// both 64-bit ranges is turned into a real by the JSON parser itself, and reads as one.)
class FilePreferences final : public Preferences
{
public:
    // Far more than the settings of any use of the program; a larger file was not written by it, and
    // reading it whole would hold it in memory for as long as the program runs. A save that would be
    // larger fails, and the file keeps what it held.
    static constexpr qint64 maximumFileBytes = 4 * 1024 * 1024;

    // The file "preferences.json" in the support folder.
    explicit FilePreferences(const Folders &folders, Clock &clock = systemClock());
    // The clock dates a damaged file that is moved aside.
    explicit FilePreferences(QString filePath, Clock &clock = systemClock());
    // Waits until everything set has been saved.
    ~FilePreferences() override;

    [[nodiscard]] QString filePath() const;

    [[nodiscard]] std::optional<PreferenceValue> value(const QString &key) const override;
    [[nodiscard]] QStringList keys() const override;
    void remove(const QString &key) override;
    void clear() override;

    // Waits until everything set so far has been saved; false when the last save failed, so the file
    // does not hold the current preferences.
    [[nodiscard]] bool flush();

private:
    class Saver;

    void store(const QString &key, PreferenceValue value) override;
    [[nodiscard]] QCoro::Task<> storeAll(QList<PreferenceWrite> writes) override;
    void load();
    void moveAside(const QString &problem);
    void save();

    QString m_filePath;
    Clock &m_clock;
    QMap<QString, PreferenceValue> m_values;
    // Entries that cannot be read as a PreferenceValue, each as its compact JSON text.
    QMap<QString, QByteArray> m_unreadable;
    std::unique_ptr<Saver> m_saver;
    // Held only by the store: a batch whose save ends after the store has gone sees it expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace bw
