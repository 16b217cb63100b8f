#pragma once

// Real gzip (the RFC 1952 container, not raw deflate and not qCompress).

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace vallora::gzip {

// One gzip member of `dados` at the given zlib level (0 to 9).
QByteArray comprimir(QByteArrayView dados, int nivel = 6);

// The uncompressed bytes of one or more concatenated gzip members, or nothing
// when the stream is broken, truncated, followed by anything that is not
// another member, or would inflate beyond `limite` bytes (checked while
// inflating, so a small body cannot expand without bound).
std::optional<QByteArray> descomprimir(QByteArrayView dados, qint64 limite);

} // namespace vallora::gzip
