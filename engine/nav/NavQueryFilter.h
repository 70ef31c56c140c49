#pragma once
// Area masks as the game passes them (bit i = area i, -1 = every area) turned into Detour filters.
// Every baked polygon carries the flag bit of its area, so including flags is including areas.
#include <recastnavigation/DetourNavMeshQuery.h>

namespace engine::nav {

/// The area every baked ground polygon belongs to.
constexpr unsigned char kWalkableArea = 0;

inline unsigned short AreaFlag(unsigned char area) { return static_cast<unsigned short>(1u << area); }

inline dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

/// The filter of `areaMask`, made once: a filter carries a cost per area, too much to build for every step
/// of every agent. Main thread only, like the queries.
inline const dtQueryFilter& SharedFilter(int areaMask) {
    static const dtQueryFilter all = MakeFilter(-1);
    if (areaMask == -1) return all;
    static dtQueryFilter other;
    other = MakeFilter(areaMask);
    return other;
}

}  // namespace engine::nav
