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

}  // namespace engine::nav
