#pragma once
// Who may open a device node: its owner, group and mode, and the groups of
// this process, for saying why an open was refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DeviceAccess {
    std::uint32_t ownerUid = 0;
    std::uint32_t ownerGid = 0;
    std::uint32_t mode = 0;                // permission bits, 0777 of st_mode
    std::string groupName;                 // of ownerGid; its number when it has no name
    std::uint32_t userUid = 0;             // this process's effective user
    std::vector<std::uint32_t> userGroups; // its effective and supplementary groups
};

// The device's access as this process sees it; nullopt when it cannot be
// looked at (gone, or a folder on its path is closed).
std::optional<DeviceAccess> deviceAccess(const std::string& path);
