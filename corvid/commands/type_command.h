// Type: the kind of chart to draw.
#pragma once

namespace corvid {

// The type menu; a graph type chosen is stored and shown.
void type_command();

}  // namespace corvid
