// Delete: one data set emptied, or the whole graph back to its defaults.
#pragma once

namespace corvid {

void delete_command();

}  // namespace corvid
