#include "platform/DeviceAccess.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<DeviceAccess> deviceAccess(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    DeviceAccess access;
    access.ownerUid = st.st_uid;
    access.ownerGid = st.st_gid;
    access.mode = st.st_mode & 0777;
    if (const group* g = ::getgrgid(st.st_gid); g && g->gr_name)
        access.groupName = g->gr_name;
    else
        access.groupName = std::to_string(st.st_gid);
    access.userUid = ::geteuid();
    access.userGroups.push_back(::getegid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, groups.data());
        for (int i = 0; i < got; ++i)
            access.userGroups.push_back(groups[std::size_t(i)]);
    }
    return access;
}
