#pragma once

// Real gzip (RFC 1952 container, not raw deflate and not qCompress's format)
// through zlib.

#include <QByteArray>
#include <optional>

namespace vallora::gzip {

// One gzip member at the given deflate level (1 to 9).
QByteArray comprimir(const QByteArray& dados, int nivel = 6);

// The content of one gzip member, or nothing when the stream is broken, is
// followed by other bytes, or would inflate to more than `limite` bytes. The
// cap is checked while inflating, so a small body cannot expand without bound.
std::optional<QByteArray> descomprimir(const QByteArray& gz, qint64 limite);

} // namespace vallora::gzip
