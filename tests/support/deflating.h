#pragma once

#include <QByteArray>

#include <zlib.h>

// Compressed test data, made with zlib as a server or a browser clip would send it.
namespace bw::test {

enum class DeflateWrapper { Gzip, Raw };

// The bytes deflated at the best compression, in a gzip member or as raw deflate (no header).
[[nodiscard]] inline QByteArray deflated(const QByteArray &bytes, DeflateWrapper wrapper)
{
    z_stream stream {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, wrapper == DeflateWrapper::Gzip ? 16 + MAX_WBITS : -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    out.squeeze();
    deflateEnd(&stream);
    return out;
}

} // namespace bw::test
