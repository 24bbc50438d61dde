#pragma once

#include "playback/ChannelOutput.h"

#include <QList>

// How one channel of a group is to be shown.
struct ChannelView
{
    bool panorama = false; // drawn on a sphere rather than flat
    float aspect = 0; // width over height; 0 when unknown
};

// Where the playback session shows a group: the widget that makes one view per
// channel (the first one large) implements it. The session holds only this
// narrow face, so the engine never includes a widget header.
class ChannelViews
{
public:
    virtual ~ChannelViews() = default;

    // Replaces the views with one per channel, in the group's order, and
    // tells where each channel's pictures go.
    virtual QList<ChannelOutput> showChannels(const QList<ChannelView> &channels) = 0;
    // Whether every view that draws the frames itself has drawn one.
    virtual bool channelsDrawn() const = 0;
};
