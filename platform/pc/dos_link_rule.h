// Where a host path leads, its links followed under the kernel's rule for
// shared folders, kept whatever the host's setting: in a sticky folder
// anyone may write to, a link is taken only from the user who follows it or
// from the folder's owner. Every part of the path is held to it, the folders
// on the way as well as the last name, and whatever the link leads to (a
// file, a FIFO, a device, a folder): no other user can plant a link there
// that leads a write of ours where they choose.
#pragma once
#include <string>

namespace platform {

// The path with every link on it followed: the last link's target when the
// last name is a link, whether that exists or not, so that a dangling link
// still names the file to create. A path without links comes back as it
// was. False (errno EACCES) for a link the rule does not take, and for a
// loop or a folder on the way that does not exist.
bool dos_follow_links(const std::string& path, std::string* target);

}  // namespace platform
