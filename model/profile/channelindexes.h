#pragma once

#include "model/profile/profilechannel.h"

// The reverse of LinkChannelList after a mode's list changed shape (a
// channel inserted, moved or removed): every channel's number becomes its
// position, and the stored indexes follow the resolved links, partner and
// preset source to their channels' positions, each preset's target to its
// target channel's (-1 wherever the link is missing or leads outside the
// list), so that a copy or a saved file links the same channels again.
// Defined beside LinkChannelList in profilechannel.cpp.
void UpdateChannelIndexes(const CChannelList &channels);
