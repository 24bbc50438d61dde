#pragma once

#include "telemetry/Mp4BoxFile.h"

#include <QByteArray>
#include <QVector>
#include <initializer_list>
#include <optional>
#include <utility>

// One track of an MP4/MOV file, read straight from its index (trak, mdia,
// minf, stbl): what it holds (handler type, first sample entry), its clock
// (mdhd) and where its samples lie (stts, stsz or stz2, stsc, stco or co64).
// Every count and offset comes from the file and is checked against its box
// and the file's length: a hostile table ends the reading, is never read
// outside its box and never allocates more than maxSamples entries. Readers
// that keep arithmetic of their own take the boxes found and read their raw
// entries through Mp4BoxFile::Table. Used on one thread, while its
// Mp4BoxFile is open.
class Mp4SampleTable
{
public:
    using Box = Mp4BoxFile::Box;

    // How a track's boxes are found. Strict, as libavformat takes a track:
    // every box whole inside its parent, none of them twice, a sample entry,
    // a clock and all the tables there. First, as the cameras' own tools
    // look: the first box of each type, and only mdia, minf and stbl needed;
    // the walk of trak, mdia and minf ends at the box that leads on (mdia,
    // minf, stbl), as theirs does.
    enum class Lookup { Strict, First };

    // The boxes found; a box not found has an empty type.
    struct Boxes
    {
        Box tkhd, edts, tref, mdia;
        Box mdhd, hdlr, minf;
        Box dinf, stbl;
        Box stsd, stts, stsz, stz2, stsc, stco, co64;
    };
    // count samples of delta ticks each (stts).
    struct TimeRun
    {
        quint32 count = 0;
        quint32 delta = 0;
    };
    // From chunk firstChunk (counted from 1) on, samplesPerChunk samples a
    // chunk, of sample entry description (stsc).
    struct ChunkRun
    {
        quint32 firstChunk = 0;
        quint32 samplesPerChunk = 0;
        quint32 description = 0;
    };
    struct Sample
    {
        qint64 offset = 0;
        quint32 size = 0;
        quint64 decodeTime = 0; // in the track's timescale
    };
    // A track's tables; they outlive the file. The sizes and chunk offsets
    // stay as the file has them and are decoded as they are asked for.
    class Tables
    {
    public:
        qint64 sampleCount() const { return m_sampleCount; }
        // Not 0: every sample has this size.
        quint32 uniformSize() const { return m_uniformSize; }
        // sample below sampleCount().
        quint32 sampleSize(qint64 sample) const;
        qint64 chunkCount() const { return m_chunkCount; }
        // chunk below chunkCount().
        qint64 chunkOffset(qint64 chunk) const;
        const QVector<ChunkRun> &chunkRuns() const { return m_chunkRuns; }
        const QVector<TimeRun> &timeRuns() const { return m_timeRuns; }
        // The samples in file order (as the chunks list them), at most max of
        // them; nullopt when the tables do not describe the same samples or a
        // sample lies past fileSize. Every sample is checked, also past max.
        std::optional<QVector<Sample>> samples(qint64 fileSize, int max) const;

    private:
        friend class Mp4SampleTable;
        qint64 m_sampleCount = 0;
        quint32 m_uniformSize = 0;
        // The entries from m_sizesAt, m_sizeBytes each (0: uniform).
        QByteArray m_sizes;
        int m_sizesAt = 0;
        int m_sizeBytes = 0;
        qint64 m_chunkCount = 0;
        QByteArray m_offsets;
        int m_offsetsAt = 0;
        int m_offsetBytes = 4;
        QVector<ChunkRun> m_chunkRuns;
        QVector<TimeRun> m_timeRuns;
    };

    // Samples of one track at most: a day of 30 fps video, so that no table
    // allocates more than some 50 MB.
    static constexpr qint64 maxSamples = 4 * 1024 * 1024;

    explicit Mp4SampleTable(Mp4BoxFile &file);

    // Finds the boxes of trak down to stbl and reads the handler type and
    // the clock. False when lookup's boxes are not there (or, Strict, are
    // damaged or cut short).
    bool read(const Box &trak, Lookup lookup);
    // Then finds the boxes inside stbl and reads the sample description;
    // First looks no further than the first box of type upTo when given
    // (the one table a reader needs). Apart from read() so that a reader
    // takes what it needs of the boxes before stbl first: a table walk moves
    // far into the file.
    bool readSampleTable(const char *upTo = nullptr);

    const Boxes &boxes() const { return m_boxes; }
    // hdlr's handler type ("vide", "soun", "meta"...): empty when unread.
    QByteArray handlerType() const { return m_handler; }
    // The first sample entry's format ("avc1", "mp4a", "gpmd"...) and the
    // number of entries stsd claims.
    QByteArray sampleEntryType() const { return m_format; }
    quint32 sampleEntryCount() const { return m_entryCount; }
    // The first sample entry, its size and type included; empty when unread.
    QByteArray sampleEntry();
    // mdhd's timescale (ticks a second) and duration; 0 when unread.
    quint32 timescale() const { return m_timescale; }
    quint64 duration() const { return m_duration; }

    // The tables, each read whole (of stsz and stz2, or stco and co64, the
    // one found first): nullopt when one claims more entries than its box
    // holds or than maxSamples, or breaks the rules of its kind (no chunk
    // runs, runs not rising from chunk 1 or of empty chunks, no chunks, a
    // chunk offset past 2^62, an stz2 of other than 8 or 16 bits a size), or
    // when they disagree: the time runs count other samples than the sizes,
    // or the chunk runs name a chunk past the last.
    std::optional<Tables> tables();
    // tables().samples(): the samples of the track in file order.
    std::optional<QVector<Sample>> samples(int max);

private:
    // The first of each type wanted inside parent (Strict: every child
    // whole, none of the types wanted twice; First: looking no further than
    // the box of type leadsOn).
    bool find(const Box &parent,
              std::initializer_list<std::pair<const char *, Box *>> wanted,
              const char *leadsOn = nullptr);
    bool readClock();
    bool readHandler();
    bool readSampleDescription();
    // The content of box, no more of it than headerBytes and maxSamples
    // entries of entryBytes: one read, as no table needs more.
    QByteArray content(const Box &box, int headerBytes, int entryBytes);
    bool readTimeRuns(Tables *t);
    bool readSizes(Tables *t);
    bool readChunkRuns(Tables *t);
    bool readChunkOffsets(Tables *t);

    Mp4BoxFile &m_file;
    Lookup m_lookup = Lookup::Strict;
    Boxes m_boxes;
    QByteArray m_handler;
    QByteArray m_format;
    quint32 m_entryCount = 0;
    quint32 m_entrySize = 0;
    quint32 m_timescale = 0;
    quint64 m_duration = 0;
};
