#pragma once

// One edit of something the engine reads that belongs to no show: a
// profile's channels, types and links, edited in the profile editor while
// fixtures patched with it may be playing. When the edit ends the engine
// knows that what it computed from the profile may be stale. No busy flag:
// a profile edit does not touch the working universes.
class [[nodiscard]] CEngineEdit
{
public:
    CEngineEdit() = default;
    ~CEngineEdit();
    CEngineEdit(const CEngineEdit &) = delete;
    CEngineEdit &operator=(const CEngineEdit &) = delete;
};
