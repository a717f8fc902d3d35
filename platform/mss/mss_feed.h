#pragma once
// Clip audio: PCM that a decoder pushes is played through the open digital driver, mixed with
// the samples on a stream of its own. Any rate, 8-bit unsigned or 16-bit signed (native order),
// 1 or 2 channels; it is converted to the driver's format as it is played.
#include <cstddef>

#include "mss.h"

struct MssFeed;

// NULL when the driver is NULL or the format cannot be converted.
MssFeed* MssFeedOpen(HDIGDRIVER driver, int rate, int bits, int channels);
// Queues whole frames of the feed's format. Returns the bytes taken (a trailing partial frame
// is dropped), or -1 when the feed is NULL or its driver was closed.
int MssFeedWrite(MssFeed* feed, const void* data, size_t bytes);
// Bytes of the feed's format written and not yet played.
size_t MssFeedQueued(MssFeed* feed);
void MssFeedClose(MssFeed* feed);
