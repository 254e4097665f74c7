// Damaged copies of every file import fixture, made from fixed seeds: bit flips, truncations, lying
// size fields of ZIP and gzip headers, and entries spliced from other fixtures. Each must end in a
// result or a FileImportException, in bounded time and memory; and a flip inside the packed bytes of an
// archive entry that gave recipes must not lose them silently: the entry is named, or the file refused.
// BRINDLEWICK_MUTATIONS=<n> asks for n mutations of each fixture instead of the default; a failure
// names its fixture and mutation and leaves the mutated bytes in the temporary folder.

#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/import/files/readers/fileimporterror.h"

#include "tests/services/import/files/fileimportfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

constexpr int DefaultMutations = 2000;
// Far above what any mutated fixture takes; only a hang reaches it.
constexpr auto ImportDeadline = std::chrono::seconds(20);
// The most a fixture's mutations may make the process hold: the picked archive's unpack budget of a
// small file is 64 MiB, and inner archives share it.
constexpr long PeakMemoryKiB = 1024L * 1024L;

int mutationCount()
{
    bool valid = false;
    const int asked = qEnvironmentVariableIntValue("BRINDLEWICK_MUTATIONS", &valid);
    return valid && asked > 0 ? asked : DefaultMutations;
}

// A seed of the fixture's name that no library version changes (FNV-1a).
quint64 seedOf(const QString &name)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : name.toUtf8()) {
        hash = (hash ^ uchar(byte)) * 1099511628211ULL;
    }
    return hash;
}

quint32 readLe(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | uchar(bytes[at + i]);
    }
    return value;
}

void writeLe(QByteArray &bytes, qsizetype at, int width, quint32 value)
{
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = char(value >> (8 * i));
    }
}

// Where a ZIP keeps what its reader must believe: the size, count, offset and length fields of its
// headers, and each entry's packed bytes.
struct ZipLayout
{
    struct Field
    {
        qsizetype at;
        int width;
    };
    struct EntryData
    {
        QString name;
        qsizetype start;
        qsizetype size;
        qsizetype recordStart; // the local header
    };
    QList<Field> fields;
    QList<EntryData> entries;
};

ZipLayout layoutOf(const QByteArray &zip)
{
    ZipLayout layout;
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    if (end < 0 || end + 22 > zip.size()) {
        return layout;
    }
    for (const int at : { 8, 10, 12, 16, 20 }) {
        layout.fields.append({ end + at, at >= 12 && at < 20 ? 4 : 2 });
    }
    const quint32 count = readLe(zip, end + 10, 2);
    qsizetype central = readLe(zip, end + 16, 4);
    for (quint32 i = 0; i < count && central + 46 <= zip.size() && zip.mid(central, 4) == "PK\x01\x02"; ++i) {
        const quint32 nameLength = readLe(zip, central + 28, 2);
        const quint32 extraLength = readLe(zip, central + 30, 2);
        const quint32 commentLength = readLe(zip, central + 32, 2);
        const qsizetype local = readLe(zip, central + 42, 4);
        for (const auto &[at, width] : { std::pair { 20, 4 }, { 24, 4 }, { 28, 2 }, { 30, 2 }, { 42, 4 } }) {
            layout.fields.append({ central + at, width });
        }
        if (local + 30 <= zip.size() && zip.mid(local, 4) == "PK\x03\x04") {
            for (const auto &[at, width] : { std::pair { 18, 4 }, { 22, 4 }, { 26, 2 }, { 28, 2 } }) {
                layout.fields.append({ local + at, width });
            }
            const qsizetype start = local + 30 + readLe(zip, local + 26, 2) + readLe(zip, local + 28, 2);
            const qsizetype size = readLe(zip, central + 20, 4);
            if (size > 0 && start + size <= zip.size()) {
                layout.entries.append({ QString::fromUtf8(zip.mid(central + 46, nameLength)), start, size, local });
            }
        }
        central += 46 + nameLength + extraLength + commentLength;
    }
    return layout;
}

enum class MutationKind { BitFlips, Truncation, LyingField, Splice, EntryDataFlip };

const char *kindName(MutationKind kind)
{
    switch (kind) {
    case MutationKind::BitFlips:
        return "bit flips";
    case MutationKind::Truncation:
        return "truncation";
    case MutationKind::LyingField:
        return "lying size field";
    case MutationKind::Splice:
        return "spliced bytes";
    case MutationKind::EntryDataFlip:
        return "flip in an entry's packed bytes";
    }
    return "?";
}

struct Mutation
{
    MutationKind kind = MutationKind::BitFlips;
    QByteArray bytes;
    std::optional<QString> damagedEntry; // for EntryDataFlip
};

class Mutator
{
public:
    Mutator(const QByteArray &original, const QList<QByteArray> &others) : m_original(original), m_others(others), m_layout(layoutOf(original))
    {
    }

    const ZipLayout &layout() const
    {
        return m_layout;
    }

    Mutation make(std::mt19937_64 &random) const
    {
        const bool zip = !m_layout.entries.isEmpty();
        const bool gzip = m_original.startsWith("\x1f\x8b");
        switch (pick(random, zip ? 5 : 4)) {
        case 0:
            return { MutationKind::BitFlips, flipped(random), {} };
        case 1:
            return { MutationKind::Truncation, m_original.first(pick(random, m_original.size())), {} };
        case 2:
            if (zip || gzip) {
                return { MutationKind::LyingField, lying(random, gzip), {} };
            }
            return { MutationKind::BitFlips, flipped(random), {} };
        case 3:
            return { MutationKind::Splice, spliced(random), {} };
        default: {
            const ZipLayout::EntryData &entry = m_layout.entries[pick(random, m_layout.entries.size())];
            QByteArray bytes = m_original;
            bytes[entry.start + pick(random, entry.size)] ^= char(1 << pick(random, 8));
            return { MutationKind::EntryDataFlip, bytes, entry.name };
        }
        }
    }

private:
    static qsizetype pick(std::mt19937_64 &random, qsizetype below)
    {
        return below <= 0 ? 0 : qsizetype(random() % quint64(below));
    }

    QByteArray flipped(std::mt19937_64 &random) const
    {
        QByteArray bytes = m_original;
        for (qsizetype flips = 1 + pick(random, 8); flips > 0 && !bytes.isEmpty(); --flips) {
            bytes[pick(random, bytes.size())] ^= char(1 << pick(random, 8));
        }
        return bytes;
    }

    QByteArray lying(std::mt19937_64 &random, bool gzip) const
    {
        QByteArray bytes = m_original;
        ZipLayout::Field field { bytes.size() - 4, 4 }; // a gzip member's declared size
        if (!gzip && !m_layout.fields.isEmpty()) {
            field = m_layout.fields[pick(random, m_layout.fields.size())];
        }
        if (field.at < 0) {
            return bytes;
        }
        const quint32 all = field.width == 2 ? 0xFFFF : 0xFFFFFFFF;
        const quint32 was = readLe(bytes, field.at, field.width);
        const quint32 values[] = { 0, 1, all, all - 1, was + 1, was - 1, was * 2, was / 2, quint32(random()) & all, 0x7FFFFFFF & all };
        writeLe(bytes, field.at, field.width, values[pick(random, std::size(values))]);
        return bytes;
    }

    QByteArray spliced(std::mt19937_64 &random) const
    {
        const QByteArray &other = m_others[pick(random, m_others.size())];
        QByteArray bytes = m_original;
        switch (pick(random, 3)) {
        case 0: { // a piece of another fixture inserted
            const qsizetype from = pick(random, other.size());
            bytes.insert(pick(random, bytes.size() + 1), other.mid(from, 1 + pick(random, std::min<qsizetype>(4096, other.size() - from))));
            return bytes;
        }
        case 1: // another fixture's packed bytes in place of an entry's, under the old header
            if (const ZipLayout otherLayout = layoutOf(other); !m_layout.entries.isEmpty() && !otherLayout.entries.isEmpty()) {
                const ZipLayout::EntryData &entry = m_layout.entries[pick(random, m_layout.entries.size())];
                const ZipLayout::EntryData &donor = otherLayout.entries[pick(random, otherLayout.entries.size())];
                bytes.replace(entry.start, entry.size, other.mid(donor.start, donor.size));
                return bytes;
            }
            [[fallthrough]];
        default: // an entry's whole record again, where the directory does not expect it
            if (!m_layout.entries.isEmpty()) {
                const ZipLayout::EntryData &entry = m_layout.entries[pick(random, m_layout.entries.size())];
                const QByteArray record = bytes.mid(entry.recordStart, entry.start + entry.size - entry.recordStart);
                bytes.insert(pick(random, bytes.size() + 1), record);
                return bytes;
            }
            return bytes + other;
        }
    }

    const QByteArray &m_original;
    const QList<QByteArray> &m_others;
    ZipLayout m_layout;
};

// Ends the process with the mutation's name when an import does not come back in time: a hang cannot
// be stopped from inside, and the test run must not wait for it.
class Watchdog
{
public:
    Watchdog() : m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void arm(std::string what)
    {
        const std::lock_guard lock(m_mutex);
        m_what = std::move(what);
        m_deadline = std::chrono::steady_clock::now() + ImportDeadline;
        m_armed = true;
        m_wake.notify_all();
    }
    void disarm()
    {
        const std::lock_guard lock(m_mutex);
        m_armed = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_armed && std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "no answer within %lld s: %s\n", qint64(ImportDeadline.count()), m_what.c_str());
                std::fflush(stderr);
                std::_Exit(1);
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(200));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_what;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_stop = false;
    std::thread m_thread;
};

QString keptInput(const QString &fixture, int index, const QByteArray &bytes)
{
    const QString path = QDir::temp().filePath(u"mutated-%1-%2"_s.arg(fixture).arg(index));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

bool namesEntry(const FileRecipes &read, const QString &entry)
{
    return std::any_of(read.skipped.cbegin(), read.skipped.cend(), [&](const SkippedRecord &record) {
        return record.name == entry || record.name.endsWith(u'/' + entry) || record.name.startsWith(entry + u'/');
    });
}

bool keepsEntryRecipes(const FileRecipes &read, const QString &entry)
{
    return std::any_of(read.recipes.cbegin(), read.recipes.cend(), [&](const ImportedRecipe &recipe) { return recipe.sourceFile() == entry; });
}

class FileImportMutations : public ::testing::TestWithParam<bw::test::GoldenCase>
{
};

TEST_P(FileImportMutations, EndInAResultOrANamedFailure)
{
    const bw::test::GoldenCase &fixture = GetParam();
    const QByteArray original = bw::test::readTestFile(fixture.inputPath);
    QList<QByteArray> others;
    for (const bw::test::GoldenCase &other : bw::test::fileImportFixtures()) {
        others.append(bw::test::readTestFile(other.inputPath));
    }
    (void)test::peakMemoryKiBSinceLast();
    const FileImportDispatcher dispatcher;
    std::optional<FileRecipes> unmutated;
    try {
        unmutated = dispatcher.importBytes(original, fixture.name);
    } catch (const FileImportException &) {
    }

    const Mutator mutator(original, others);
    const QTemporaryDir scratch;
    Watchdog watchdog;
    const int count = mutationCount();
    int failures = 0;
    for (int index = 0; index < count && failures < 5; ++index) {
        std::mt19937_64 random(seedOf(fixture.name) ^ (quint64(index) * 0x9E3779B97F4A7C15ULL));
        const Mutation mutation = mutator.make(random);
        const std::string what = fixture.name.toStdString() + " mutation " + std::to_string(index) + " (" + kindName(mutation.kind) + ")";
        watchdog.arm(what);
        std::optional<std::string> fault;
        try {
            FileRecipes read = dispatcher.importBytes(mutation.bytes, fixture.name);
            FileImportDispatcher::photosToFiles(read.recipes, scratch.filePath(QString::number(index)));
            // One flipped bit of packed bytes always fails the entry's checksum when it changes what
            // the entry unpacks to, so whatever it costs must be named.
            const QString &entry = mutation.damagedEntry.value_or(QString());
            if (mutation.damagedEntry && unmutated) {
                if (keepsEntryRecipes(*unmutated, entry) && !keepsEntryRecipes(read, entry) && !namesEntry(read, entry)) {
                    fault = "the recipes of " + entry.toStdString() + " were lost without a word";
                } else if (read.recipes.size() < unmutated->recipes.size() && read.skipped.size() <= unmutated->skipped.size()) {
                    fault = "recipes were lost without a word after damage to " + entry.toStdString();
                }
            }
        } catch (const FileImportException &) {
            // a named failure
        } catch (const std::exception &failure) {
            fault = std::string("a failure that is no import failure: ") + failure.what();
        } catch (...) {
            fault = "an unknown exception";
        }
        watchdog.disarm();
        if (fault) {
            ++failures;
            ADD_FAILURE() << what << ": " << *fault << "; input kept in " << keptInput(fixture.name, index, mutation.bytes).toStdString();
        }
    }
    if (test::PeakMemoryIsTheReadings) {
        EXPECT_LT(test::peakMemoryKiBSinceLast(), PeakMemoryKiB) << "peak resident memory in KiB";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FileImportMutations, ::testing::ValuesIn(bw::test::fileImportFixtures()), bw::test::goldenCaseName);

} // namespace
} // namespace bw::fileimport
