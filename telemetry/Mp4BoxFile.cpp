/*
 * Reads the box structure of an MP4 file, checking bounds at every step. Small reads come from a
 * one-page window kept in memory, larger ones go straight to a positioned read, and readMany hands
 * batches to a BatchReader made on first use. readHeader decodes one box header, Walk steps
 * through sibling boxes with it, and children collects a parent's boxes while rejecting
 * overrunning layouts. Table reads fixed-size entries counted by a big-endian field, fetching them
 * in batches of up to 64 KiB and clearing its ok flag on the first bad access.
 */
#include "telemetry/Mp4BoxFile.h"

#include "app/Platform.h"

#include <QtEndian>
#include <cstring>
#include <limits>

namespace {

// Reads up to this size go through the window; it is one page, so the walk
// of a whole index stays within a few percent of the file.
constexpr int kWindowBytes = 4096;
// Reads handed to the system at once by readMany.
constexpr int kBatchDepth = 16;
// Bytes of table entries read at once.
constexpr int kTableBatchBytes = 64 * 1024;

} // namespace

Mp4BoxFile::Mp4BoxFile(const QString &path)
    : m_file(path)
{
}

bool Mp4BoxFile::open()
{
    // Unbuffered: every read is a positioned one of the bytes asked for.
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // The size is taken once here, and every later bound check uses it.
    m_size = m_file.size();
    return true;
}

qint64 Mp4BoxFile::read(qint64 pos, char *data, int count)
{
    // A read at exactly the end of the file returns 0; a negative position or one past the end
    // returns -1.
    if (pos < 0 || count < 0 || pos >= m_size)
        return pos == m_size ? 0 : -1;
    // Reads over half a window bypass it, so a large read keeps the cached page.
    if (count > kWindowBytes / 2)
        return Platform::readAt(m_file, pos, data, count);
    // The window is refilled from pos whenever the asked range is not wholly inside it. After a
    // read at 100 it spans 100 to 4196, so a later 8-byte read at 4190 refills it from 4190.
    if (m_windowPos < 0 || pos < m_windowPos || pos + count > m_windowPos + m_window.size()) {
        m_window.resize(kWindowBytes);
        const qint64 got = Platform::readAt(m_file, pos, m_window.data(), kWindowBytes);
        if (got < 0) {
            m_windowPos = -1;
            return -1;
        }
        // Near the end of the file fewer bytes come back, and the window shrinks to them.
        m_window.resize(int(got));
        m_windowPos = pos;
    }
    // May return fewer bytes than asked when the window stops at the end of the file; callers
    // compare the result with the count.
    const qint64 available = qMin<qint64>(count, m_windowPos + m_window.size() - pos);
    std::memcpy(data, m_window.constData() + (pos - m_windowPos), size_t(available));
    return available;
}

void Mp4BoxFile::readMany(Read *reads, int count)
{
    // Created on first use, with room for 16 reads at once.
    if (!m_batch)
        m_batch = std::make_unique<BatchReader>(m_file, kBatchDepth);
    m_batch->read(reads, count);
}

Mp4BoxFile::Header Mp4BoxFile::readHeader(qint64 pos, qint64 limit, Box *box)
{
    // A header needs 8 bytes before the limit, and the limit is first clipped to the file size.
    limit = qMin(limit, m_size);
    if (pos < 0 || pos > limit - 8)
        return Header::End;
    uchar head[16];
    if (read(pos, reinterpret_cast<char *>(head), 8) != 8)
        return Header::End;
    const quint32 size32 = qFromBigEndian<quint32>(head);
    qint64 size = size32;
    qint64 headerSize = 8;
    // A 32-bit size of 1 means a 64-bit size follows and the header is 16 bytes; a size of 0 means
    // the box runs to the limit.
    if (size32 == 1) {
        if (pos > limit - 16 || read(pos + 8, reinterpret_cast<char *>(head + 8), 8) != 8)
            return Header::End;
        const quint64 large = qFromBigEndian<quint64>(head + 8);
        // Sizes above half the largest qint64 are refused, so pos + size below cannot overflow.
        if (large > quint64(std::numeric_limits<qint64>::max() / 2))
            return Header::Bad;
        size = qint64(large);
        headerSize = 16;
    } else if (size32 == 0) {
        size = limit - pos;
    }
    // A size smaller than its own header, such as 4, could not carry the walk forward, so it is
    // Bad.
    if (size < headerSize)
        return Header::Bad;
    box->type = QByteArray(reinterpret_cast<const char *>(head + 4), 4);
    box->start = pos;
    box->content = pos + headerSize;
    // declaredSize keeps the size as written while end is clipped to the limit, so children can
    // spot a box that overruns its parent.
    box->declaredSize = size;
    box->end = qMin(pos + size, limit);
    return Header::Ok;
}

bool Mp4BoxFile::children(const Box &parent, QVector<Box> *out)
{
    out->clear();
    Walk walk(*this, parent);
    Box child;
    // Stops at the first header that is not Ok. A child that overruns its parent, or reaching
    // maxChildren, fails the whole list.
    while (walk.next(&child)) {
        // A child running past its parent is a damaged index.
        if (child.start + child.declaredSize > parent.end || out->size() >= maxChildren)
            return false;
        out->append(child);
    }
    // A few trailing bytes (a zero terminator) are tolerated by every reader.
    return walk.stop() == Header::End && parent.end - walk.pos() < 8;
}

// Returns true with found null when no box has the type, true with found set when exactly one has
// it, and false on a second one. found points into boxes, so it is valid only while that vector
// lives.
bool Mp4BoxFile::only(const QVector<Box> &boxes, const char *type, const Box **found)
{
    *found = nullptr;
    for (const Box &box : boxes) {
        if (box.type == type) {
            if (*found)
                return false;
            *found = &box;
        }
    }
    return true;
}

bool Mp4BoxFile::readZeroFilled(qint64 pos, int count, QByteArray *out)
{
    *out = QByteArray(count, '\0');
    if (pos < 0 || pos >= m_size)
        return false;
    return read(pos, out->data(), int(qMin<qint64>(count, m_size - pos))) > 0;
}

bool Mp4BoxFile::readBe32(qint64 pos, qint64 limit, quint32 *value)
{
    uchar raw[4];
    // The four bytes must lie before both the limit and the end of the file.
    if (pos < 0 || pos > qMin(limit, m_size) - 4
        || read(pos, reinterpret_cast<char *>(raw), 4) != 4)
        return false;
    *value = qFromBigEndian<quint32>(raw);
    return true;
}

bool Mp4BoxFile::readLe32(qint64 pos, quint32 *value)
{
    uchar raw[4];
    // Only the end of the file bounds this read.
    if (pos < 0 || pos > m_size - 4 || read(pos, reinterpret_cast<char *>(raw), 4) != 4)
        return false;
    *value = qFromLittleEndian<quint32>(raw);
    return true;
}

Mp4BoxFile::Walk::Walk(Mp4BoxFile &file, qint64 from, qint64 limit)
    : m_file(file)
    , m_pos(from)
    , m_limit(limit)
{
}

Mp4BoxFile::Walk::Walk(Mp4BoxFile &file, const Box &parent)
    : Walk(file, parent.content, parent.end)
{
}

bool Mp4BoxFile::Walk::next(Box *box)
{
    if (m_stop != Header::Ok)
        return false;
    m_stop = m_file.readHeader(m_pos, m_limit, box);
    if (m_stop != Header::Ok)
        return false;
    // Every box is at least its header long: the walk always moves on.
    m_pos = box->end;
    return true;
}

Mp4BoxFile::Table::Table(
    Mp4BoxFile &file, qint64 countAt, qint64 firstAt, int entryBytes, qint64 end)
    : m_file(file)
    , m_firstAt(firstAt)
    , m_entryBytes(entryBytes)
{
    m_hasCount = file.readBe32(countAt, end, &m_declared);
    end = qMin(end, file.size());
    if (m_hasCount && entryBytes > 0 && end > firstAt)
        m_held = qMin<qint64>(m_declared, (end - firstAt) / entryBytes);
}

const uchar *Mp4BoxFile::Table::entry(qint64 i)
{
    if (i < 0 || i >= m_held) {
        m_ok = false;
        return nullptr;
    }
    if (i < m_batchFirst || i >= m_batchFirst + m_batchCount) {
        // A batch starts at i and holds up to 64 KiB of entries, at least one; 12-byte entries
        // give 5461 per batch.
        const qint64 count = qMin<qint64>(qMax(1, kTableBatchBytes / m_entryBytes), m_held - i);
        // Cleared before the read, so a failed read leaves no batch that still looks valid.
        m_batchCount = 0;
        if (!m_file.readZeroFilled(m_firstAt + i * m_entryBytes, int(count * m_entryBytes),
                                   &m_batch)) {
            m_ok = false;
            return nullptr;
        }
        m_batchFirst = i;
        m_batchCount = count;
    }
    return reinterpret_cast<const uchar *>(m_batch.constData()) + (i - m_batchFirst) * m_entryBytes;
}

quint32 Mp4BoxFile::Table::u32(qint64 i, int at)
{
    const uchar *p = entry(i);
    // at must leave four bytes inside the entry; a failure also marks the table not ok.
    if (!p || at < 0 || at + 4 > m_entryBytes) {
        m_ok = false;
        return 0;
    }
    return qFromBigEndian<quint32>(p + at);
}
