/*
 * Edits text in place inside one QString that is larger than the text, with m_usado marking where
 * the text ends and m_capacidad how far the buffer reaches. Append and AppendNL both end in
 * Insert, which, like TheString, asks Crecer for room before it copies. Positions count characters
 * while the stored sizes count bytes, so each crossing doubles or halves. Checks come before the
 * first write, so a refused call leaves the text as it was.
 */
#include "cStringBuilder.h"

#include "platform/vb/VB.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
constexpr qint64 kMaxBytes = std::numeric_limits<qint32>::max();
}

qint32 cStringBuilder::Bytes(qint64 caracteres)
{
    const qint64 bytes = caracteres * 2;
    if (bytes > kMaxBytes)
        vb::Raise(vb::ErrOverflow);
    return qint32(bytes);
}

void cStringBuilder::ChunkSize(qint32 iChunkSize)
{
    const qint32 bytes = Bytes(iChunkSize);
    // A step of nothing could never make room.
    if (iChunkSize <= 0)
        throw vb::Error(vb::ErrInvalidCall, QStringLiteral("El tamaño de crecimiento debe ser mayor que cero"));
    m_trozo = bytes;
}

QString cStringBuilder::toString() const
{
    return m_usado == 0 ? QString() : m_buffer.left(Length());
}

void cStringBuilder::Crecer(qint64 bytes)
{
    if (bytes <= m_capacidad)
        return;
    if (bytes > kMaxBytes)
        vb::Raise(vb::ErrOverflow);
    // Rounds the missing bytes up to whole chunks: from 0 to 20000 bytes with chunks of 16384
    // gives (20000 + 16383) / 16384 = 2 steps, so 32768 bytes. The rounded size can pass the limit
    // even when the request does not, hence the second check.
    const qint64 pasos = (bytes - m_capacidad + m_trozo - 1) / m_trozo;
    const qint64 nueva = m_capacidad + pasos * qint64(m_trozo);
    if (nueva > kMaxBytes)
        vb::Raise(vb::ErrOverflow);
    m_buffer.resize(qsizetype(nueva / 2), QChar(u' '));
    m_capacidad = qint32(nueva);
}

void cStringBuilder::TheString(const QString& sThis)
{
    if (sThis.isEmpty()) {
        Clear();
        return;
    }
    if (qint64(sThis.size()) * 2 > kMaxBytes)
        vb::Raise(vb::ErrOverflow);
    const QString copia = sThis;  // sThis may be this builder's own text
    Crecer(qint64(copia.size()) * 2);
    std::memcpy(m_buffer.data(), copia.constData(), size_t(copia.size()) * sizeof(QChar));
    m_usado = qint32(copia.size() * 2);
}

void cStringBuilder::Clear()
{
    m_buffer = QString();
    m_usado = 0;
    m_capacidad = 0;
}

void cStringBuilder::AppendNL(const QString& sThis)
{
    Append(sThis);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Append(const QString& sThis)
{
    if (sThis.isEmpty())
        return;
    Insert(Length(), sThis);
}

void cStringBuilder::Insert(qint32 iIndex, const QString& sThis)
{
    if (iIndex < 0 || iIndex > Length())
        vb::Raise(vb::ErrSubscript);
    if (sThis.isEmpty())
        return;
    const qint64 n = qint64(sThis.size()) * 2;
    if (m_usado + n > kMaxBytes)
        vb::Raise(vb::ErrOverflow);
    const QString copia = sThis;  // the buffer may move while it grows
    Crecer(m_usado + n);
    QChar* datos = m_buffer.data();
    const qsizetype cola = Length() - iIndex;
    // The tail moves before the new text is written, or it would be overwritten; memmove because
    // the ranges can overlap. Inserting "cd" at 2 in "abef" moves "ef" to 4 and then fills 2 and
    // 3.
    std::memmove(datos + iIndex + copia.size(), datos + iIndex, size_t(cola) * sizeof(QChar));
    std::memcpy(datos + iIndex, copia.constData(), size_t(copia.size()) * sizeof(QChar));
    m_usado += qint32(n);
}

void cStringBuilder::Remove(qint32 iIndex, qint32 lLen)
{
    if (iIndex < 0 || lLen < 0 || iIndex > Length() || qint64(iIndex) + lLen > Length())
        vb::Raise(vb::ErrSubscript);
    if (lLen == 0)
        return;
    QChar* datos = m_buffer.data();
    const qsizetype cola = Length() - iIndex - lLen;
    std::memmove(datos + iIndex, datos + iIndex + lLen, size_t(cola) * sizeof(QChar));
    // The freed room is spare room again: blanks.
    std::fill(datos + iIndex + cola, datos + Length(), QChar(u' '));
    // Must come last: the tail and the blank fill are worked out from the old Length.
    m_usado -= lLen * 2;
}

qint32 cStringBuilder::Find(QString sToFind, qint32 lStartIndex, qint32 compare) const
{
    const qsizetype desde = lStartIndex >= 1 ? lStartIndex - 1 : 0;
    if (desde >= Length())
        return 0;
    // The view ends at Length, so spare room is never searched.
    const QStringView texto(m_buffer.constData(), Length());
    const qsizetype p = texto.indexOf(sToFind, desde, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (p < 0 || p + sToFind.size() > Length())
        return 0;
    return qint32(p + 1);
}

void cStringBuilder::HeapMinimize()
{
    const qint32 antes = m_capacidad;
    // With 49152 bytes held, 10000 used and chunks of 16384, two steps leave 16384. A step is
    // taken only while the spare exceeds a chunk, so the text is never cut.
    while (m_capacidad - m_usado > m_trozo)
        m_capacidad -= m_trozo;
    if (m_capacidad != antes) {
        m_buffer.truncate(m_capacidad / 2);
        m_buffer.squeeze();
    }
}
