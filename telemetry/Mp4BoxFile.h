#pragma once

#include "app/BatchReader.h"

#include <QByteArray>
#include <QFile>
#include <QVector>
#include <memory>

// Bounded reading of MP4 boxes straight from a file. Every size, count and
// offset comes from the file and is checked against the enclosing box and
// the file's length before it is used, so hostile or truncated recordings
// end a walk instead of reading out of bounds or looping.
class Mp4BoxFile
{
public:
    struct Box
    {
        QByteArray type;
        qint64 start = 0; // position of the size field
        qint64 content = 0; // first byte after the header
        qint64 end = 0; // one past the last byte, clipped to the parent
        qint64 declaredSize = 0;
    };
    enum class Header { Ok, End, Bad };
    using Read = BatchReader::Read;
    class Walk;
    class Table;

    // Children past this many make a damaged index (children()).
    static constexpr int maxChildren = 4096;

    explicit Mp4BoxFile(const QString &path);
    bool open();
    qint64 size() const { return m_size; }

    // Reads the box header at pos inside [pos, limit). End: no room for a
    // header; Bad: a size below the header (it would not move a walk on).
    // Size 0 means "to the end of the parent", size 1 a 64-bit size.
    Header readHeader(qint64 pos, qint64 limit, Box *box);
    // Every child of parent, each whole inside it; false on a bad header, a
    // child running past its parent, more than maxChildren of them or more
    // than a few bytes left over (a zero terminator is tolerated).
    bool children(const Box &parent, QVector<Box> *out);
    // The one box of type among boxes (null when absent); false when repeated.
    static bool only(const QVector<Box> &boxes, const char *type, const Box **found);

    // count bytes at pos; bytes past the end of the file read as zero.
    // False when pos itself is not inside the file (out is then all zeros).
    bool readZeroFilled(qint64 pos, int count, QByteArray *out);
    // A big-endian 32-bit value at pos, which must lie inside limit.
    bool readBe32(qint64 pos, qint64 limit, quint32 *value);
    bool readLe32(qint64 pos, quint32 *value);
    // Many small reads at once, several to a system call where the system
    // takes them so (BatchReader); each got as Platform::readAt gives it.
    void readMany(Read *reads, int count);

private:
    // count bytes at pos into data (fewer at the end of the file); small
    // reads are served from one window of the file, so a box header and the
    // fields after it cost one system call.
    qint64 read(qint64 pos, char *data, int count);

    QFile m_file;
    qint64 m_size = 0;
    QByteArray m_window;
    qint64 m_windowPos = -1;
    // Made on the first readMany.
    std::unique_ptr<BatchReader> m_batch;
};

// The boxes one after another from a position up to a limit, as far as their
// headers read: next() gives each in turn, stop() then tells whether the walk
// reached the end or a bad header.
class Mp4BoxFile::Walk
{
public:
    Walk(Mp4BoxFile &file, qint64 from, qint64 limit);
    // The children of parent.
    Walk(Mp4BoxFile &file, const Box &parent);
    bool next(Box *box);
    Header stop() const { return m_stop; }
    // Where the next header would start: after the last box given.
    qint64 pos() const { return m_pos; }

private:
    Mp4BoxFile &m_file;
    qint64 m_pos;
    qint64 m_limit;
    Header m_stop = Header::Ok;
};

// A table inside a box: a 32-bit big-endian entry count, then entries of a
// fixed size up to the box's end. Only entries whole inside the box are read,
// however many the count claims, and they are read from the file a batch at a
// time as they are asked for, so a hostile count costs no memory.
class Mp4BoxFile::Table
{
public:
    // The count at countAt, the first entry at firstAt, entryBytes each;
    // nothing is read at or past end.
    Table(Mp4BoxFile &file, qint64 countAt, qint64 firstAt, int entryBytes, qint64 end);
    // Whether the count lies inside the box.
    bool hasCount() const { return m_hasCount; }
    // The count the box claims (0 without one).
    quint32 declared() const { return m_declared; }
    // The entries whole inside the box, at most declared().
    qint64 held() const { return m_held; }
    // Whether held() is all that the count claims.
    bool whole() const { return m_hasCount && m_held == m_declared; }

    // The big-endian 32-bit field at byte at of entry i (i below held()); 0
    // once a read has failed (ok() false).
    quint32 u32(qint64 i, int at = 0);
    bool ok() const { return m_ok; }

private:
    // Points at entry i's bytes, reading its batch when needed; null after a failed read.
    const uchar *entry(qint64 i);

    Mp4BoxFile &m_file;
    qint64 m_firstAt;
    int m_entryBytes;
    bool m_hasCount = false;
    quint32 m_declared = 0;
    qint64 m_held = 0;
    QByteArray m_batch;
    qint64 m_batchFirst = 0;
    qint64 m_batchCount = 0;
    bool m_ok = true;
};
