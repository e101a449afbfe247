#include "corvid/charts/chart_context.h"

#include "corvid/state/chart_state.h"

namespace corvid {

ChartContext chart_context(Pen& pen, double x_length, double y_length, double pie_diameter) {
  const AxisSettings& x = settings.x_axis;
  const AxisSettings& y = settings.y_axis;
  return ChartContext{pen,
                      {x.lower, x.upper, x.spacing, x_length},
                      {y.lower, y.upper, y.spacing, y_length},
                      pie_diameter};
}

}  // namespace corvid
