#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

// The one way in which archive entries are taken into memory: through libzip, into outputs that refuse
// to grow past a limit, with all entries of an archive sharing one budget. Archives come from other
// programs and from strangers, so every size they declare is distrusted and checked again while
// unpacking, and no entry name is trusted to stay inside a folder.
namespace bw::fileimport {

// One entry of an archive's directory, as libzip reads it.
struct ZipEntry
{
    quint64 index = 0; // position in the directory
    QString name; // as stored, "\" not yet taken as "/"
    qint64 size = 0; // uncompressed size as declared
    qint64 compressedSize = 0;
    int method = 0; // compression method number
    bool isFolder = false;
    bool isSymbolicLink = false;

    // Whether the entry may be read as a file: not a symbolic link and a name that stays inside its
    // folder (isSafeEntryName).
    [[nodiscard]] bool isReadable() const;
};

// Whether an entry name, with "\" taken as "/", names a file inside the archive's folder: not empty,
// not absolute ("/x", "//host/x", "C:..."), without a ".." part and without control characters.
[[nodiscard]] bool isSafeEntryName(const QString &name);

// The path inside folder at which an entry of that name is written, or nothing when the name is not
// safe. For the callers that create files by entry name.
[[nodiscard]] std::optional<QString> safeEntryPath(const QString &folder, const QString &name);

// An open ZIP archive. Opening refuses an archive whose end record declares more entries than the
// caller allows (ZipTooLargeException) before libzip builds its directory, which costs a few hundred
// bytes of memory per entry, and a directory that libzip cannot read (FormatError).
class ZipArchive
{
public:
    // More than any other program's recipe export holds.
    static constexpr qint64 MaxEntries = 100'000;
    // Our own backup archive: a file per recipe and per photo of a library of 100,000 recipes with
    // several photos each, a directory of some 400 MiB at most.
    static constexpr qint64 MaxBackupEntries = 1'000'000;

    [[nodiscard]] static ZipArchive fromBytes(QByteArray bytes, qint64 maxEntries = MaxEntries);
    // Streams from the file: only the directory and the entries read are taken into memory.
    [[nodiscard]] static ZipArchive fromFile(const QString &path, qint64 maxEntries = MaxEntries);

    ZipArchive(ZipArchive &&) noexcept;
    ZipArchive &operator=(ZipArchive &&) noexcept;
    ~ZipArchive();

    // In directory order, folders included.
    [[nodiscard]] const QList<ZipEntry> &entries() const;

    struct Handle;

private:
    explicit ZipArchive(std::unique_ptr<Handle> handle);
    friend class BoundedUnzip;

    std::unique_ptr<Handle> m_handle;
};

// A growable byte buffer with a limit: a write that would pass it first writes what still fits, then
// calls overflow, which throws. With a sink the bytes go to the device instead of memory.
class LimitedOutput
{
public:
    LimitedOutput(qint64 limit, std::function<void()> overflow, QIODevice *sink = nullptr);

    void write(const char *data, qint64 size);

    [[nodiscard]] qint64 written() const;
    [[nodiscard]] const QByteArray &bytes() const;
    [[nodiscard]] QByteArray takeBytes();

private:
    qint64 m_limit;
    qint64 m_written = 0;
    std::function<void()> m_overflow;
    QIODevice *m_sink;
    QByteArray m_bytes;
};

// The unpack budget of one archive (or of an archive and the archives inside it, which borrow it). Not
// shared between threads.
class BoundedUnzip
{
public:
    static constexpr qint64 EntryCap = 209'715'200; // 200 MiB

    // An archive picked for import: the smaller of 50 × size + 64 MiB and 1 GiB. Inside an Enclosing
    // scope on this thread it is also at most what is left of the enclosing budget, and what it unpacks
    // is spent from that budget too.
    [[nodiscard]] static BoundedUnzip forArchive(qint64 archiveSize);

    // While it lives, every budget made with forArchive on this thread is part of outer: an archive
    // inside an archive may not unpack more than the one it came in, however many of them it holds.
    class Enclosing
    {
    public:
        explicit Enclosing(BoundedUnzip &outer);
        ~Enclosing();
        Enclosing(const Enclosing &) = delete;
        Enclosing &operator=(const Enclosing &) = delete;

    private:
        BoundedUnzip *m_previous;
    };
    explicit BoundedUnzip(qint64 total);

    [[nodiscard]] qint64 total() const;
    [[nodiscard]] qint64 used() const;

    // The most that entry may unpack to now: what is left of the budget, at most EntryCap, and at most
    // 2,000 times its compressed size plus 1 MiB, a ratio that deflate cannot reach.
    [[nodiscard]] qint64 limitFor(const ZipEntry &entry) const;

    // The entry's bytes, counted against the budget. Throws ZipTooLargeException when they would pass
    // limitFor (before unpacking when the declared size already does), FormatError for an unreadable
    // entry, an unknown method, damaged data or a wrong CRC-32.
    [[nodiscard]] QByteArray bytesOf(const ZipArchive &archive, const ZipEntry &entry);
    // The same, with every failure but ZipTooLargeException answered as nothing.
    [[nodiscard]] std::optional<QByteArray> tryBytesOf(const ZipArchive &archive, const ZipEntry &entry);

    // At most the first 2048 unpacked bytes, without spending budget.
    [[nodiscard]] static QByteArray startOf(const ZipArchive &archive, const ZipEntry &entry);

    // Writes the entry's content into output; for the restore, which unpacks photos to files.
    static void unpack(const ZipArchive &archive, const ZipEntry &entry, LimitedOutput &output);
    // Writes the entry's content to sink, counted against the budget, and answers the bytes written.
    // Throws as bytesOf does; after a throw the sink may hold the start of the entry.
    qint64 unpackInto(const ZipArchive &archive, const ZipEntry &entry, QIODevice &sink);

private:
    qint64 m_total;
    qint64 m_used = 0;
    BoundedUnzip *m_outer = nullptr; // the enclosing budget that shares every byte spent here
};

} // namespace bw::fileimport
