#pragma once
// cStringBuilder: a growable text buffer. Text is copied into spare room of a buffer that
// grows by whole chunks (8192 characters unless told otherwise), so building a long text
// out of many small pieces costs no allocation per piece.
//
// Every member speaks in characters (UTF-16 code units). Sizes are kept as 32-bit byte
// counts (two bytes per character), as the buffer's limits are stated:
//   Length    the characters of the text
//   Capacity  the characters the buffer holds before it must grow (0 when empty)
//   ChunkSize the growth step (8192 when created)
// The spare room after the text is filled with blanks and never matches a Find.
//
// Errors (vb::Error, the builder unchanged): 9 for an Insert or Remove position or length
// outside the text; 6 when a size would pass 2^31 - 1 bytes (a ChunkSize of 2^30
// characters or more, a text too long); 5 for a ChunkSize of 0 or below.

#include <QString>

class cStringBuilder {
public:
    qint32 Length() const { return m_usado / 2; }
    qint32 Capacity() const { return m_capacidad / 2; }
    qint32 ChunkSize() const { return m_trozo / 2; }
    void ChunkSize(qint32 iChunkSize);

    // The text (empty when Length is 0).
    QString toString() const;
    // Replaces the whole text; an empty text also releases the buffer, a shorter one keeps it.
    void TheString(const QString& sThis);
    // Empties the text and releases the buffer; the chunk size stays.
    void Clear();

    void AppendNL(const QString& sThis);  // the text, then CR LF
    void Append(const QString& sThis);
    void AppendByVal(QString sThis) { Append(sThis); }
    // Puts the text before the character at iIndex (from 0; Length appends).
    void Insert(qint32 iIndex, const QString& sThis);
    void InsertByVal(qint32 iIndex, QString sThis) { Insert(iIndex, sThis); }
    // Deletes lLen characters from iIndex (from 0). Capacity stays.
    void Remove(qint32 iIndex, qint32 lLen);
    // The position (from 1) of sToFind at or after lStartIndex (from 1; below 1 means the
    // start), wholly within the text; 0 when not found. compare 0 is exact, 1 ignores case.
    qint32 Find(QString sToFind, qint32 lStartIndex = 0, qint32 compare = 0) const;
    // Gives back spare room beyond one chunk.
    void HeapMinimize();

private:
    // Grows by whole chunks until `bytes` fit; raises 6 first when that passes the limit.
    void Crecer(qint64 bytes);
    static qint32 Bytes(qint64 caracteres);

    QString m_buffer;            // Capacity characters: the text, then blanks
    qint32 m_trozo = 8192 * 2;   // bytes
    qint32 m_usado = 0;          // bytes
    qint32 m_capacidad = 0;      // bytes
};
