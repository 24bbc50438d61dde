#include "telemetry/Mp4SampleTable.h"

#include <QtEndian>
#include <limits>

namespace {

// A sample entry larger than this is no camera's (the whole index of one is
// well below it).
constexpr quint32 kMaxEntryBytes = 64 * 1024 * 1024;
// Chunk offsets beyond this cannot be added to without overflow.
constexpr quint64 kMaxOffset = quint64(std::numeric_limits<qint64>::max() / 2);

bool present(const Mp4BoxFile::Box &box)
{
    return !box.type.isEmpty();
}

} // namespace

Mp4SampleTable::Mp4SampleTable(Mp4BoxFile &file)
    : m_file(file)
{
}

bool Mp4SampleTable::find(const Box &parent,
                          std::initializer_list<std::pair<const char *, Box *>> wanted)
{
    if (m_lookup == Lookup::First) {
        Mp4BoxFile::Walk walk(m_file, parent);
        Box child;
        size_t missing = wanted.size();
        while (missing > 0 && walk.next(&child)) {
            for (const auto &[type, box] : wanted) {
                if (!present(*box) && child.type == type) {
                    *box = child;
                    --missing;
                }
            }
        }
        return true;
    }
    QVector<Box> children;
    if (!m_file.children(parent, &children))
        return false;
    for (const auto &[type, box] : wanted) {
        const Box *found = nullptr;
        if (!Mp4BoxFile::only(children, type, &found))
            return false;
        if (found)
            *box = *found;
    }
    return true;
}

bool Mp4SampleTable::read(const Box &trak, Lookup lookup)
{
    m_lookup = lookup;
    m_boxes = Boxes();
    m_handler.clear();
    m_format.clear();
    m_entryCount = m_entrySize = m_timescale = 0;
    m_duration = 0;
    Boxes &b = m_boxes;
    if (!find(trak, {{"mdia", &b.mdia}}) || !present(b.mdia)
        || !find(b.mdia, {{"mdhd", &b.mdhd}, {"hdlr", &b.hdlr}, {"minf", &b.minf}})
        || !present(b.minf) || !find(b.minf, {{"stbl", &b.stbl}}) || !present(b.stbl)
        || !find(b.stbl,
                 {{"stsd", &b.stsd},
                  {"stts", &b.stts},
                  {"stsz", &b.stsz},
                  {"stz2", &b.stz2},
                  {"stsc", &b.stsc},
                  {"stco", &b.stco},
                  {"co64", &b.co64}}))
        return false;
    const bool clock = readClock();
    const bool handler = readHandler();
    const bool entry = readSampleDescription();
    if (lookup == Lookup::First)
        return true;
    return clock && handler && entry && present(b.stts) && present(b.stsc)
        && present(b.stsz) != present(b.stz2) && present(b.stco) != present(b.co64);
}

bool Mp4SampleTable::readClock()
{
    const Box &mdhd = m_boxes.mdhd;
    quint32 versionAndFlags = 0;
    if (!present(mdhd) || !m_file.readBe32(mdhd.content, mdhd.end, &versionAndFlags))
        return false;
    const quint32 version = versionAndFlags >> 24;
    if (version > 1)
        return false;
    const qint64 at = mdhd.content + (version == 1 ? 20 : 12);
    if (!m_file.readBe32(at, mdhd.end, &m_timescale))
        return false;
    // The duration is not needed to take the track: a box cut after the
    // timescale leaves it 0.
    quint32 high = 0, low = 0;
    if (version == 1 && m_file.readBe32(at + 4, mdhd.end, &high)
        && m_file.readBe32(at + 8, mdhd.end, &low))
        m_duration = quint64(high) << 32 | low;
    else if (version == 0 && m_file.readBe32(at + 4, mdhd.end, &low))
        m_duration = low;
    return true;
}

bool Mp4SampleTable::readHandler()
{
    const Box &hdlr = m_boxes.hdlr;
    quint32 type = 0;
    if (!present(hdlr) || !m_file.readBe32(hdlr.content + 8, hdlr.end, &type))
        return false;
    m_handler = QByteArray(4, '\0');
    qToBigEndian(type, m_handler.data());
    return true;
}

bool Mp4SampleTable::readSampleDescription()
{
    const Box &stsd = m_boxes.stsd;
    quint32 type = 0;
    if (!present(stsd) || !m_file.readBe32(stsd.content + 4, stsd.end, &m_entryCount)
        || !m_file.readBe32(stsd.content + 8, stsd.end, &m_entrySize)
        || !m_file.readBe32(stsd.content + 12, stsd.end, &type))
        return false;
    m_format = QByteArray(4, '\0');
    qToBigEndian(type, m_format.data());
    // Size, type, six reserved bytes and the data reference index at least.
    return m_entryCount >= 1 && m_entrySize >= 16
        && qint64(m_entrySize) <= stsd.end - (stsd.content + 8);
}

QByteArray Mp4SampleTable::sampleEntry()
{
    const Box &stsd = m_boxes.stsd;
    QByteArray entry;
    if (!present(stsd) || m_entrySize < 16 || m_entrySize > kMaxEntryBytes
        || qint64(m_entrySize) > stsd.end - (stsd.content + 8)
        || !m_file.readZeroFilled(stsd.content + 8, int(m_entrySize), &entry))
        return QByteArray();
    return entry;
}

bool Mp4SampleTable::timeRuns(QVector<TimeRun> *runs)
{
    runs->clear();
    const Box &stts = m_boxes.stts;
    if (!present(stts))
        return false;
    Mp4BoxFile::Table table(m_file, stts.content + 4, stts.content + 8, 8, stts.end);
    if (!table.whole() || table.held() > maxSamples)
        return false;
    runs->resize(int(table.held()));
    qint64 samples = 0;
    for (int i = 0; i < runs->size(); ++i) {
        TimeRun &run = (*runs)[i];
        run.count = table.u32(i);
        run.delta = table.u32(i, 4);
        samples += run.count;
        if (samples > maxSamples)
            return false;
    }
    return table.ok();
}

bool Mp4SampleTable::sampleSizes(quint32 *uniformSize, qint64 *count, QVector<quint32> *sizes)
{
    sizes->clear();
    const Box &box = present(m_boxes.stsz) ? m_boxes.stsz : m_boxes.stz2;
    quint32 field = 0;
    quint32 declared = 0;
    if (!present(box) || !m_file.readBe32(box.content + 4, box.end, &field)
        || !m_file.readBe32(box.content + 8, box.end, &declared) || declared > maxSamples)
        return false;
    *count = declared;
    *uniformSize = 0;
    int entryBytes = 4;
    if (box.type == "stsz") {
        *uniformSize = field;
        if (field != 0)
            return true;
    } else {
        // 4-bit sizes are written by no camera.
        field &= 0xFF;
        if (field != 8 && field != 16)
            return false;
        entryBytes = int(field / 8);
    }
    Mp4BoxFile::Table table(m_file, box.content + 8, box.content + 12, entryBytes, box.end);
    if (!table.whole())
        return false;
    sizes->resize(int(declared));
    for (int i = 0; i < sizes->size(); ++i)
        (*sizes)[i] = quint32(table.value(i));
    return table.ok();
}

bool Mp4SampleTable::chunkRuns(QVector<ChunkRun> *runs)
{
    runs->clear();
    const Box &stsc = m_boxes.stsc;
    if (!present(stsc))
        return false;
    Mp4BoxFile::Table table(m_file, stsc.content + 4, stsc.content + 8, 12, stsc.end);
    if (!table.whole() || table.held() == 0 || table.held() > maxSamples)
        return false;
    runs->resize(int(table.held()));
    for (int i = 0; i < runs->size(); ++i) {
        ChunkRun &run = (*runs)[i];
        run.firstChunk = table.u32(i);
        run.samplesPerChunk = table.u32(i, 4);
        run.description = table.u32(i, 8);
        // Runs start at chunk 1 and rise; a chunk of no samples is no chunk.
        if (run.samplesPerChunk == 0 || (i == 0 && run.firstChunk != 1)
            || (i > 0 && run.firstChunk <= (*runs)[i - 1].firstChunk))
            return false;
    }
    return table.ok();
}

bool Mp4SampleTable::chunkOffsets(QVector<qint64> *offsets)
{
    offsets->clear();
    const bool wide = present(m_boxes.co64);
    const Box &box = wide ? m_boxes.co64 : m_boxes.stco;
    if (!present(box))
        return false;
    Mp4BoxFile::Table table(m_file, box.content + 4, box.content + 8, wide ? 8 : 4, box.end);
    if (!table.whole() || table.held() == 0 || table.held() > maxSamples)
        return false;
    offsets->resize(int(table.held()));
    for (int i = 0; i < offsets->size(); ++i) {
        const quint64 offset = table.value(i);
        if (offset > kMaxOffset)
            return false;
        (*offsets)[i] = qint64(offset);
    }
    return table.ok();
}

std::optional<Mp4SampleTable::Tables> Mp4SampleTable::tables()
{
    Tables t;
    if (!timeRuns(&t.timeRuns) || !sampleSizes(&t.uniformSize, &t.sampleCount, &t.sizes)
        || !chunkRuns(&t.chunkRuns) || !chunkOffsets(&t.chunkOffsets))
        return std::nullopt;
    qint64 timed = 0;
    for (const TimeRun &run : qAsConst(t.timeRuns))
        timed += run.count;
    if (timed != t.sampleCount || t.chunkRuns.last().firstChunk > quint32(t.chunkOffsets.size()))
        return std::nullopt;
    return t;
}

std::optional<QVector<Mp4SampleTable::Sample>> Mp4SampleTable::samples(int max)
{
    const std::optional<Tables> t = tables();
    if (!t)
        return std::nullopt;
    return t->samples(m_file.size(), max);
}

std::optional<QVector<Mp4SampleTable::Sample>> Mp4SampleTable::Tables::samples(qint64 fileSize,
                                                                               int max) const
{
    const qint64 count = sampleCount;
    if (chunkRuns.isEmpty() || count < 0 || count > maxSamples
        || (uniformSize == 0 && sizes.size() != count))
        return std::nullopt;
    QVector<Sample> out;
    out.reserve(int(qBound<qint64>(0, max, count)));
    qint64 sample = 0;
    int run = 0;
    int timeRun = 0;
    quint32 timedInRun = 0;
    quint64 time = 0;
    for (int chunk = 0; chunk < chunkOffsets.size() && sample < count; ++chunk) {
        while (run + 1 < chunkRuns.size() && quint32(chunk + 1) >= chunkRuns[run + 1].firstChunk)
            ++run;
        qint64 offset = chunkOffsets[chunk];
        for (quint32 k = 0; k < chunkRuns[run].samplesPerChunk && sample < count; ++k, ++sample) {
            const quint32 size = sizeOf(sample);
            if (offset < 0 || offset + qint64(size) > fileSize)
                return std::nullopt;
            while (timeRun < timeRuns.size() && timedInRun == timeRuns[timeRun].count) {
                ++timeRun;
                timedInRun = 0;
            }
            if (timeRun == timeRuns.size())
                return std::nullopt;
            if (out.size() < max)
                out.append({offset, size, time});
            time += timeRuns[timeRun].delta;
            ++timedInRun;
            offset += size;
        }
    }
    if (sample != count)
        return std::nullopt;
    return out;
}
